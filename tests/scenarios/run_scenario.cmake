# Runs one scenario script against a fresh data folder. A line "# options: ..." in the
# script gives extra command-line options (a start scene, a screen size).
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(STRINGS ${SCRIPT} option_lines REGEX "^# options:")
set(options)
foreach(line IN LISTS option_lines)
  string(REGEX REPLACE "^# options:[ ]*" "" line "${line}")
  separate_arguments(line_options UNIX_COMMAND "${line}")
  list(APPEND options ${line_options})
endforeach()
execute_process(COMMAND ${DOLLHOUSE} --headless --data-dir ${DATA_DIR} --script ${SCRIPT}
                        --log ${DATA_DIR}/run.log ${options}
                WORKING_DIRECTORY ${DATA_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with status ${result}")
endif()
