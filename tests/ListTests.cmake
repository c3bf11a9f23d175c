# Turns the test program's own list into ctest's tests, each time the program is newer than the list made from it.
# A journey runs alone, one process each, so that the slowest spread over every job. The unit tests of a suite run
# together in one process: most take milliseconds, and a process of their own cost more in starting than in testing.
# Journeys come first, so that on a fresh build, with no times measured yet, the longest are not left to the end.
#
# Reads TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_TIMEOUT and CTEST_FILE.

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status
    TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

set(journeys "")
set(suites "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "Journey")
            set(journey_suite TRUE)
        else()
            set(journey_suite FALSE)
            list(APPEND suites "${suite}")
        endif()
    elseif(line MATCHES "^  ([^ #]+)" AND journey_suite)
        list(APPEND journeys "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "")
macro(add_one name filter cost)
    string(APPEND script
        "add_test([=[${name}]=] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] "
        "TIMEOUT ${TEST_TIMEOUT} COST ${cost} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
endmacro()
foreach(journey IN LISTS journeys)
    add_one("${journey}" "${journey}" 10)
endforeach()
foreach(suite IN LISTS suites)
    add_one("${suite}" "${suite}.*" 1)
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
