cmake_minimum_required(VERSION 3.20)
# The keyhole executable's exit codes and first words for whole command lines, a case a row:
# ARGS | ENVIRONMENT | EXIT CODE | TEXT the output holds [| TEXT it must not hold]. A run
# that fails says why on standard error. Run by ctest with -DKEYHOLE=...
set(cases
  "-V||0|keyhole ${VERSION}"
  "--version||0|keyhole ${VERSION}"
  "-h||0|environment:"
  "--level=0 --headless||2|--level takes a level number"
  "--data-dir --headless||2|--data-dir needs a value"
  "--replay --headless||2|--replay needs a value"
  # A wrong option: one line and where to read more, as GNU programs do, not the whole usage.
  "--bogus||2|unknown option '--bogus'\nTry 'keyhole --help' for more information.|usage:"
  "--replay ${DATA}/no-such.walk --headless --data-dir ${DATA}||2|no-such.walk: error: cannot read the script"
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
  set(never "")
  list(LENGTH parts n)
  if(n GREATER 4)
    list(GET parts 4 never)
  endif()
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
  set(said "${out}${err}")
  set(stream output)
  if(NOT code EQUAL 0)
    set(said "${err}")
    set(stream "standard error")
  endif()
  string(FIND "${said}" "${says}" at)
  set(banned -1)
  if(never)
    string(FIND "${out}${err}" "${never}" banned)
  endif()
  if(NOT rc STREQUAL code OR at EQUAL -1 OR NOT banned EQUAL -1)
    message(SEND_ERROR "keyhole ${args} [${envs}]: exit ${rc} (want ${code}), its ${stream} lacks '${says}'"
                       " or holds '${never}':\nstdout: ${out}\nstderr: ${err}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "exit code cases failed")
endif()
