# The parsers and stores that read untrusted bytes, built on their own with AddressSanitizer and
# UndefinedBehaviorSanitizer (-DVELMORA_SANITIZE_PARSERS=ON, run by scripts/test-sanitized.sh).
# Nothing else of the program is built here, so the build stays small.

find_package(GTest REQUIRED)
include(GoogleTest)
set(CMAKE_AUTOMOC ON)

# velmora_parser(<name> [QT] [SOURCES file...] [LIBS lib...] TESTS file-or-folder...)
# A library <name> of SOURCES (none: a target that already exists) and a test executable
# <name>_sanitized_tests of the TESTS (folders give all their .cpp files). QT: the tests run
# under a Qt application. Paths are relative to the source root.
function(velmora_parser name)
  cmake_parse_arguments(P "QT" "" "SOURCES;LIBS;TESTS" ${ARGN})
  if(P_SOURCES)
    list(TRANSFORM P_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
    add_library(${name} STATIC ${P_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src/app ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${P_LIBS})
  endif()
  set(_tests "")
  foreach(_item IN LISTS P_TESTS)
    set(_path ${CMAKE_SOURCE_DIR}/${_item})
    if(IS_DIRECTORY ${_path})
      file(GLOB _found CONFIGURE_DEPENDS ${_path}/*.cpp)
      list(APPEND _tests ${_found})
    else()
      list(APPEND _tests ${_path})
    endif()
  endforeach()
  if(P_QT)
    list(APPEND _tests ${CMAKE_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    set(_main Qt6::Test Qt6::Widgets Qt6::Network)
  else()
    set(_main GTest::gtest_main)
  endif()
  add_executable(${name}_sanitized_tests ${_tests})
  target_include_directories(${name}_sanitized_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name}_sanitized_tests PRIVATE ${name} GTest::gtest GTest::gmock ${_main})
  target_compile_definitions(${name}_sanitized_tests PRIVATE
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}_sanitized_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

add_subdirectory(${CMAKE_SOURCE_DIR}/src/engine ${CMAKE_BINARY_DIR}/src/engine)
add_subdirectory(${CMAKE_SOURCE_DIR}/src/ooxml ${CMAKE_BINARY_DIR}/src/ooxml)
add_subdirectory(${CMAKE_SOURCE_DIR}/src/sheets ${CMAKE_BINARY_DIR}/src/sheets)
add_subdirectory(${CMAKE_SOURCE_DIR}/src/docx ${CMAKE_BINARY_DIR}/src/docx)
add_subdirectory(${CMAKE_SOURCE_DIR}/src/contentindex ${CMAKE_BINARY_DIR}/src/contentindex)

# One line a parser.
velmora_parser(boxstore TESTS tests/boxstore)
velmora_parser(engine QT TESTS tests/engine)
velmora_parser(ooxml TESTS tests/ooxml tests/support/zip_writer.cpp)
velmora_parser(sheets TESTS tests/sheets tests/support/zip_writer.cpp)
velmora_parser(docx QT TESTS tests/docx tests/support/zip_writer.cpp)
velmora_parser(contentindex QT TESTS tests/contentindex tests/support/zip_writer.cpp)
# Its tests share the PDF test helpers, whose document header names QCoro tasks.
find_package(QCoro6 REQUIRED COMPONENTS Core)
velmora_parser(pdf_syntax QT LIBS Qt6::Core QCoro6::Core
  SOURCES src/app/features/reader/pdf/engine/pdf_syntax_reader.cpp
          src/app/features/reader/pdf/engine/pdf_permissions.cpp
          src/app/core/utils/file_path_codec.cpp
  TESTS tests/app/pdf_engine/pdf_permissions_test.cpp)
