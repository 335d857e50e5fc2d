cmake_minimum_required(VERSION 3.20)
# The windowed game starts and quits with the dummy sound driver and with no sound device
# at all: a walkthrough that quits, played in the window, a case a row:
# SDL_AUDIODRIVER | TEXT the debug log holds (only when the build has audio), or "quiet":
# without --verbose nothing at all reaches standard error (ALSA, on a machine without a
# sound card, prints its own errors unless the game silences them).
set(cases
  "dummy|audio: playing through dummy"
  "no-such-driver|audio: no audio device"
  "alsa|quiet")
set(failed 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 driver)
  list(GET parts 1 says)
  file(REMOVE_RECURSE ${DATA})
  set(verbose --verbose)
  if(says STREQUAL "quiet")
    set(verbose "")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=${driver}
                          ${KEYHOLE} --data-dir ${DATA} --replay ${SCRIPT} ${verbose}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(says STREQUAL "quiet")
    set(at 0)
    if(NOT err STREQUAL "")
      set(at -1)
    endif()
  else()
    if(NOT AUDIO)
      set(says "")
    endif()
    string(FIND "${out}${err}" "${says}" at)
  endif()
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "SDL_AUDIODRIVER=${driver}: exit ${rc} (want 0), output lacks '${says}':\n${out}${err}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "start-up with sound drivers failed")
endif()
