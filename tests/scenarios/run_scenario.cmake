# Runs one scenario script against a fresh data folder. A line "# options: ..." in the
# script gives extra command-line options (a start scene, a screen size).
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
function(read_options script out)
  file(STRINGS ${script} option_lines REGEX "^# options:")
  set(options)
  foreach(line IN LISTS option_lines)
    string(REGEX REPLACE "^# options:[ ]*" "" line "${line}")
    separate_arguments(line_options UNIX_COMMAND "${line}")
    list(APPEND options ${line_options})
  endforeach()
  set(${out} ${options} PARENT_SCOPE)
endfunction()
read_options(${SCRIPT} options)
# One start of the headless game on the scenario's data folder, with the scenario's options and then
# the start's own (a later option wins: each start can set its own --clock).
function(run_game script log)
  set(own_options)
  if(NOT script STREQUAL SCRIPT)
    read_options(${script} own_options)
  endif()
  # In English whatever the machine's locale, as the references are; a scenario may name another.
  execute_process(COMMAND ${DOLLHOUSE} --headless --lang en --data-dir ${DATA_DIR} --script ${script}
                          --log ${DATA_DIR}/${log} ${options} ${own_options}
                  WORKING_DIRECTORY ${DATA_DIR}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${script} failed with status ${result}")
  endif()
endfunction()

run_game(${SCRIPT} run.log)

# "# expect-log TEXT": the first start's log holds TEXT.
file(STRINGS ${SCRIPT} log_lines REGEX "^# expect-log ")
file(READ ${DATA_DIR}/run.log run_log)
foreach(line IN LISTS log_lines)
  string(REGEX REPLACE "^# expect-log " "" wanted "${line}")
  string(FIND "${run_log}" "${wanted}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "scenario ${SCRIPT}: the log does not hold \"${wanted}\"")
  endif()
endforeach()

# The room FILE of the data folder as --dump-room prints it.
function(dump_room room_file out)
  execute_process(COMMAND ${DOLLHOUSE} --dump-room ${DATA_DIR}/${room_file}
                  OUTPUT_VARIABLE dump ERROR_VARIABLE dump_error RESULT_VARIABLE dump_result)
  if(NOT dump_result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT}: --dump-room ${room_file} failed: ${dump_error}")
  endif()
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

# "# expect-room FILE TEXT": after the run, --dump-room of FILE in the data folder must show TEXT.
file(STRINGS ${SCRIPT} room_lines REGEX "^# expect-room ")
foreach(line IN LISTS room_lines)
  string(REGEX MATCH "^# expect-room ([^ ]+) (.*)$" matched "${line}")
  set(room_text "${CMAKE_MATCH_2}")
  dump_room(${CMAKE_MATCH_1} dump)
  string(FIND "${dump}" "${room_text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "scenario ${SCRIPT}: ${CMAKE_MATCH_1} does not show ${room_text}:\n${dump}")
  endif()
endforeach()

# "# same-room FILE": after the last start, FILE must hold the room it held after the first run, but for
# the item names and contact flags, which restoring gives anew.
file(STRINGS ${SCRIPT} same_lines REGEX "^# same-room ")
set(same_files)
foreach(line IN LISTS same_lines)
  string(REGEX REPLACE "^# same-room ([^ ]+).*$" "\\1" room_file "${line}")
  dump_room(${room_file} dump)
  set(first_${room_file} "${dump}")
  list(APPEND same_files ${room_file})
endforeach()

# A script NAME.next beside NAME.script is the next start of the game on the same data folder;
# NAME.next2, NAME.next3 and so on are the starts after it, in turn.
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
get_filename_component(script_name ${SCRIPT} NAME_WE)
set(suffix "")
set(start 1)
set(starts ${SCRIPT})
while(EXISTS ${script_dir}/${script_name}.next${suffix})
  run_game(${script_dir}/${script_name}.next${suffix} next${suffix}.log)
  list(APPEND starts ${script_dir}/${script_name}.next${suffix})
  math(EXPR start "${start} + 1")
  set(suffix ${start})
endwhile()

# Names and contact flags left out, the rest of each room must be as the first run left it.
function(without_names_and_flags text out)
  string(REGEX REPLACE "\"ID\": \"[^\"]*\"" "\"ID\"" text "${text}")
  string(REGEX REPLACE "\"collBG\": {[^}]*}" "\"collBG\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
foreach(room_file IN LISTS same_files)
  dump_room(${room_file} last)
  without_names_and_flags("${first_${room_file}}" first)
  without_names_and_flags("${last}" last)
  if(NOT first STREQUAL last)
    message(FATAL_ERROR "scenario ${SCRIPT}: ${room_file} is not the room of the first run:\n${first}\nbut\n${last}")
  endif()
endforeach()

# Every screenshot of the starts is held against its reference in references/NAME/ beside the scripts,
# both shrunk (tools/screenshot_reference.cpp): a changed picture fails until its reference is renewed on
# purpose, with DH_RENEW_REFERENCES=1 in the test's environment (scripts/renew-references), which writes
# the scenario's references anew and drops those of shots it no longer takes.
set(references ${script_dir}/references/${script_name})
set(renew "$ENV{DH_RENEW_REFERENCES}")
if(renew STREQUAL "1")
  file(REMOVE_RECURSE ${references})
  file(MAKE_DIRECTORY ${references})
endif()
set(differing "")
foreach(start_script IN LISTS starts)
  file(STRINGS ${start_script} shot_lines REGEX "^screenshot ")
  foreach(line IN LISTS shot_lines)
    string(REGEX REPLACE "^screenshot +([^ \t#]+).*$" "\\1" shot "${line}")
    get_filename_component(shot_name ${shot} NAME)
    get_filename_component(shot_stem ${shot} NAME_WE)
    if(renew STREQUAL "1")
      execute_process(COMMAND ${REFERENCE_TOOL} renew ${DATA_DIR}/${shot} ${references}/${shot_name}
                      RESULT_VARIABLE renewed ERROR_VARIABLE why)
      if(NOT renewed EQUAL 0)
        message(FATAL_ERROR "scenario ${SCRIPT}: cannot renew the reference of ${shot}: ${why}")
      endif()
      continue()
    endif()
    execute_process(COMMAND ${REFERENCE_TOOL} compare ${DATA_DIR}/${shot} ${references}/${shot_name}
                            ${DATA_DIR}/${shot_stem}.shrunk.png
                    RESULT_VARIABLE compared ERROR_VARIABLE why)
    if(NOT compared EQUAL 0)
      string(APPEND differing "${why}")
    endif()
  endforeach()
endforeach()
if(NOT differing STREQUAL "")
  message(FATAL_ERROR "scenario ${SCRIPT}: screenshots unlike their references (the shrunk shots are beside "
                      "them in ${DATA_DIR}; a change meant is kept by scripts/renew-references):\n${differing}")
endif()
