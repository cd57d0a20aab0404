# One interface target carries the project-wide compile policy; every
# library, program and test links it.
add_library(zerol_policy INTERFACE)
target_compile_features(zerol_policy INTERFACE cxx_std_20)
target_compile_options(zerol_policy INTERFACE -Wall -Wextra -Wpedantic)
if(ZEROL_WERROR)
  target_compile_options(zerol_policy INTERFACE -Werror)
endif()
target_compile_definitions(zerol_policy INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_KEYWORDS)

# Where the reference vectors live; tests read ZEROL_TESTDATA first.
set(ZEROL_DEFAULT_TESTDATA "${CMAKE_SOURCE_DIR}/../shared/testdata"
    CACHE PATH "Default folder of the reference vectors")

# zerol_add_gtest(NAME SOURCES... LIBS ...): one test executable, one ctest
# entry; results go to the JUnit XML folder that scripts/test counts.
function(zerol_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zerol_policy GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ZEROL_DEFAULT_TESTDATA="${ZEROL_DEFAULT_TESTDATA}"
    ZEROL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZEROL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name}
           COMMAND ${name} --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${name}.xml)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
