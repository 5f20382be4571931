# ctest entries for GoogleTest programs. A sanitizer test program takes a good fraction of a
# second to start, so an entry runs a whole program (fast unit tests) or a whole test suite
# (slow tests that gain from running side by side), never a single test. Every run writes
# GoogleTest's XML report to ${ZT_GTEST_RESULTS}, where scripts/test counts the tests that ran.
set(ZT_GTEST_RESULTS ${PROJECT_BINARY_DIR}/gtest-results)

# zt_add_gtest_program(target [LABELS ...] [PROPERTIES ...]): one entry for the program.
function(zt_add_gtest_program target)
  cmake_parse_arguments(arg "" "" "LABELS;PROPERTIES" ${ARGN})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1
           --gtest_output=xml:${ZT_GTEST_RESULTS}/${target}.xml)
  set_tests_properties(${target} PROPERTIES LABELS "unit;${arg_LABELS}" ${arg_PROPERTIES})
endfunction()

# zt_add_gtest_suites(target [LABELS ...] [PROPERTIES ...]): one entry per test suite, listed
# from the program after each build.
function(zt_add_gtest_suites target)
  cmake_parse_arguments(arg "" "" "LABELS;PROPERTIES" ${ARGN})
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  string(REPLACE ";" "\\;" labels "${arg_LABELS}")
  string(REPLACE ";" "\\;" properties "${arg_PROPERTIES}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D OUTPUT=${listed}
            -D RESULTS=${ZT_GTEST_RESULTS} -D LABELS=${labels} -D PROPERTIES=${properties}
            -P ${PROJECT_SOURCE_DIR}/tests/list_gtest_suites.cmake
    BYPRODUCTS ${listed} VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${listed}\")\n  include(\"${listed}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
