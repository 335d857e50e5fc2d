# Writes the manual page keyhole.6 from the game's own --help text, so the two never differ.
# Usage: cmake -DKEYHOLE=path/to/keyhole -DVERSION=x.y.z -DOUT=keyhole.6 -P make_man_page.cmake
execute_process(COMMAND "${KEYHOLE}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "keyhole --help failed (${rc})")
endif()

# roff treats a leading dot or quote and every backslash specially.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(page ".TH KEYHOLE 6 \"\" \"Keyhole ${VERSION}\" \"Games\"\n")
string(APPEND page ".SH NAME\nkeyhole \\- a room\\-escape puzzle game of 100 rooms\n")
string(APPEND page ".SH SYNOPSIS\n.B keyhole\n[\\fIoptions\\fR]\n")
string(APPEND page ".SH DESCRIPTION\nEvery level is one room with a closed door: solve the room and the door opens onto the next room. "
                   "Progress is kept in \\fIprogress.txt\\fR in the game's data directory, with a copy of the last good file beside it.\n")

# One list item a line: a ";" in the text would split a line in two.
string(REPLACE ";" "," help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(section "")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage:")
    continue()
  elseif(line MATCHES "^environment:")
    string(APPEND page ".SH ENVIRONMENT\n")
    set(section env)
  elseif(line MATCHES "^  ([^ ].*[^ ])  +([^ ].*)$")
    # "  --level N          text": the option and its words, then what it does
    if(section STREQUAL "")
      string(APPEND page ".SH OPTIONS\n")
      set(section options)
    endif()
    set(term "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    roff_escape("${term}" term)
    roff_escape("${text}" text)
    string(APPEND page ".TP\n.B ${term}\n${text}\n")
  elseif(NOT line STREQUAL "")
    roff_escape("${line}" text)
    string(APPEND page ".PP\n${text}\n")
  endif()
endforeach()
string(APPEND page ".SH FILES\n.TP\n.I $XDG_DATA_HOME/keyhole/progress.txt\nthe number of rooms done (default directory \\fI~/.local/share/keyhole\\fR)\n")
file(WRITE "${OUT}" "${page}")
