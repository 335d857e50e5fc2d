# Runs one walkthrough from a fresh data directory; fails the test when the game does.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${KEYHOLE} --headless --data-dir ${DATA} --replay ${SCRIPT} ${ARGS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "walkthrough ${SCRIPT} ended with ${result}")
endif()
