cmake_minimum_required(VERSION 3.20)
# The keyhole executable's exit codes and first words for whole command lines, a case a row:
# ARGS | ENVIRONMENT | EXIT CODE | TEXT the output holds. Run by ctest with -DKEYHOLE=...
set(cases
  "-V||0|keyhole ${VERSION}"
  "--version||0|keyhole ${VERSION}"
  "-h||0|environment:"
  "--level=0 --headless||2|--level takes a level number"
  "--data-dir --headless||2|--data-dir needs a value"
  "--replay --headless||2|--replay needs a value"
  "--bogus||2|unknown option '--bogus'"
  # No display and no driver asked for: a clear word and exit 1, not an invisible game.
  "--data-dir ${DATA}|DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=|1|No display"
  "--headless --data-dir ${DATA}|DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=|0|")
set(failed 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 args)
  list(GET parts 1 envs)
  list(GET parts 2 code)
  list(GET parts 3 says)
  separate_arguments(args UNIX_COMMAND "${args}")
  # "NAME=" unsets NAME for the run; "NAME=VALUE" sets it.
  set(envcmd ${CMAKE_COMMAND} -E env)
  separate_arguments(envs UNIX_COMMAND "${envs}")
  foreach(e IN LISTS envs)
    if(e MATCHES "^([A-Z_]+)=$")
      list(APPEND envcmd --unset=${CMAKE_MATCH_1})
    else()
      list(APPEND envcmd ${e})
    endif()
  endforeach()
  execute_process(COMMAND ${envcmd} ${KEYHOLE} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  string(FIND "${out}${err}" "${says}" at)
  if(NOT rc STREQUAL code OR at EQUAL -1)
    message(SEND_ERROR "keyhole ${args} [${envs}]: exit ${rc} (want ${code}), output lacks '${says}':\n${out}${err}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "exit code cases failed")
endif()
