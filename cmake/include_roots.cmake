# Include roots: a folder in the build tree holding links named like the include prefixes, so a
# target sees exactly the parts of the source tree it may include ("core/...", "engine/...").
# velmora_include_root(<root-name> <prefix>=<source folder> ...) defines
# VELMORA_ROOT_<root-name> (cached, seen everywhere), the folder to add to a target's include directories.
function(velmora_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 prefix)
    list(GET parts 1 folder)
    if(NOT EXISTS ${root}/${prefix})
      file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
    endif()
  endforeach()
  set(VELMORA_ROOT_${name} ${root} CACHE INTERNAL "include root ${name}")
endfunction()
