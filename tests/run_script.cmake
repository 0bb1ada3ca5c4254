# Runs one playthrough script headless in an empty data folder and checks its exit status.
# The script carries its own start arguments on its first line ("#! --scene NAME --var K=V ...",
# read by the executable itself), and may name in its header comments
#   # exit: N          its expected exit status (default 0)
#   # then: FILE       a script (beside it, not itself a test) played next, as a new start of the
#                      game in the same data folder: what was saved must still be there
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(expected 0)
set(next "")
foreach(line IN LISTS header)
  if(line MATCHES "^# exit: ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# then: ([^ ]+)$")
    get_filename_component(dir ${SCRIPT} DIRECTORY)
    set(next ${dir}/${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(COMMAND ${QUILTORA} --headless --data-dir ${WORK} --script ${SCRIPT} --seed 1
  RESULT_VARIABLE status)
if(NOT status EQUAL expected)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${expected}")
endif()
if(next)
  if(NOT EXISTS ${next})
    message(FATAL_ERROR "${SCRIPT}: the script it names to play next, ${next}, does not exist")
  endif()
  execute_process(COMMAND ${QUILTORA} --headless --data-dir ${WORK} --script ${next} --seed 1
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${next} (after ${SCRIPT}): exit status ${status}, expected 0")
  endif()
endif()
