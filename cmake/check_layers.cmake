# The includes between the App library's parts, checked on every build of the library (run as
#   cmake -DAPP_DIR=<folder holding core, l10n, features, app> [-DSTAMP=<file>] -P check_layers.cmake).
# The include roots already keep core from naming features or the shell and features from naming
# the shell; within the features layer they cannot tell one feature from another, so this check
# does: a file in features/<x> names no other feature (features talk through interfaces in core).
# Core and texts naming features/... or app/... are reported here too, with a clearer message.
if(NOT APP_DIR)
  message(FATAL_ERROR "check_layers.cmake: APP_DIR is not set")
endif()

file(GLOB_RECURSE files RELATIVE ${APP_DIR}
     ${APP_DIR}/core/*.h ${APP_DIR}/core/*.cpp ${APP_DIR}/l10n/*.h ${APP_DIR}/l10n/*.cpp
     ${APP_DIR}/features/*.h ${APP_DIR}/features/*.cpp)
set(faults 0)
foreach(file IN LISTS files)
  file(STRINGS ${APP_DIR}/${file} includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](features|app)/")
  if(NOT includes)
    continue()
  endif()
  string(REPLACE "/" ";" parts "${file}")
  list(GET parts 0 layer)
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[\"<]((features|app)/[^\">]*)" _ "${line}")
    set(named "${CMAKE_MATCH_1}")
    set(why "")
    if(layer STREQUAL "core" OR layer STREQUAL "l10n")
      set(why "core includes nothing above it")
    elseif(named MATCHES "^app/")
      set(why "a feature does not include the shell")
    else()
      list(GET parts 1 own)
      string(REGEX MATCH "^features/([^/]+)/" _ "${named}")
      if(NOT CMAKE_MATCH_1 STREQUAL own)
        set(why "features/${own} does not include another feature; share through an interface in core")
      endif()
    endif()
    if(why)
      message(NOTICE "${APP_DIR}/${file}: includes \"${named}\": ${why}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) across the App library's layers or features")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
