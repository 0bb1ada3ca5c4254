# Runs one playthrough script headless in an empty data folder and checks its exit status.
# The script carries its own start arguments on its first line ("#! --scene NAME --var K=V ...",
# read by the executable itself), and may name its expected exit status in a header comment
#   # exit: N          (default 0)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(expected 0)
foreach(line IN LISTS header)
  if(line MATCHES "^# exit: ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(COMMAND ${QUILTORA} --headless --data-dir ${WORK} --script ${SCRIPT} --seed 1
  RESULT_VARIABLE status)
if(NOT status EQUAL expected)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${expected}")
endif()
