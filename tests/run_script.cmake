# Runs one playthrough script headless in an empty data folder and checks its exit status.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(expected 0)
if(first_line MATCHES "^# exit: ([0-9]+)")
  set(expected ${CMAKE_MATCH_1})
endif()
execute_process(COMMAND ${QUILTORA} --headless --data-dir ${WORK} --script ${SCRIPT} --seed 1
  RESULT_VARIABLE status)
if(NOT status EQUAL expected)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${expected}")
endif()
