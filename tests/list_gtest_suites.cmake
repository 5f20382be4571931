# Writes OUTPUT: one ctest entry per test suite of PROGRAM (see gtest_entries.cmake).
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status})")
endif()
get_filename_component(program_name ${PROGRAM} NAME)
set(entries "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column: "Suite." or "Prefix/Suite.  # TypeParam = ...".
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite ${CMAKE_MATCH_1})
    string(REPLACE "/" "_" file_suite ${suite})
    string(APPEND entries
      "add_test([=[${suite}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=] --gtest_brief=1 "
      "[=[--gtest_output=xml:${RESULTS}/${program_name}.${file_suite}.xml]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES LABELS [=[${LABELS}]=] ${PROPERTIES})\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${entries}")
