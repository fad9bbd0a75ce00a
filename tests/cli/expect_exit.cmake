# Runs dollhouse with ARGS (a ;-list) and checks its exit status and that stderr contains MESSAGE.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${DOLLHOUSE} ${args}
                WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL ${STATUS})
  message(FATAL_ERROR "expected exit status ${STATUS}, got ${status}; stderr: ${err}")
endif()
string(FIND "${err}" "${MESSAGE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected stderr to contain \"${MESSAGE}\", got: ${err}")
endif()
