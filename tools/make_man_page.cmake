# Writes the manual page keyhole.6: its options and environment from the game's own --help
# text, so the two never differ, and the rest (keys, files, exit status) from here.
# Usage: cmake -DKEYHOLE=path/to/keyhole -DVERSION=x.y.z -DDATE=YYYY-MM-DD
#              -DCONTENT_DIR=/usr/share/games/keyhole -DOUT=keyhole.6 -P make_man_page.cmake
# DATE is the release's (debian/changelog), so the page is the same on every build day.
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

set(page ".TH KEYHOLE 6 \"${DATE}\" \"Keyhole ${VERSION}\" \"Games\"\n")
string(APPEND page ".SH NAME\nkeyhole \\- a room\\-escape puzzle game of 100 rooms\n")
string(APPEND page ".SH SYNOPSIS\n.B keyhole\n[\\fIoptions\\fR]\n")
string(APPEND page ".SH DESCRIPTION\nEvery level is one room with a closed door: find the key and carry it to the door, "
                   "crack the keypad code, tilt or shake the room, put things in their places or type the answer, "
                   "and the door opens onto the next room. A level select screen of 100 doors opens as rooms are solved; "
                   "a hint is there for every room.\n.PP\n"
                   "The window opens at the largest portrait size the screen has room for.\n")

# One list item a line: a ";" in the text would split a line in two.
string(REPLACE ";" "," help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(environment "")
set(section options)
foreach(line IN LISTS lines)
  if(line MATCHES "^usage:")
    continue()
  elseif(line MATCHES "^environment:")
    set(section environment)
  elseif(line MATCHES "^  ([^ ].*[^ ])  +([^ ].*)$")
    # "  --level N          text": the option and its words, then what it does
    roff_escape("${CMAKE_MATCH_1}" term)
    roff_escape("${CMAKE_MATCH_2}" text)
    string(APPEND ${section} ".TP\n.B ${term}\n${text}\n")
  elseif(NOT line STREQUAL "")
    roff_escape("${line}" text)
    string(APPEND ${section} ".PP\n${text}\n")
  endif()
endforeach()
string(APPEND page ".SH OPTIONS\n${options}")

# The controls, as the README's table has them.
function(key_item keys what)
  string(APPEND page ".TP\n.B ${keys}\n${what}\n")
  set(page "${page}" PARENT_SCOPE)
endfunction()
string(APPEND page ".SH KEYS AND BUTTONS\nA tap or a click presses a control; a drag with the mouse or a finger carries things. "
                   "The keyboard and a gamepad reach every control through the focus, a yellow ring.\n")
key_item("Tab, Shift+Tab, arrow keys" "move the focus between controls (gamepad: left stick, D\\-pad, LB, RB)")
key_item("Enter, Space" "press the focused control (gamepad: A)")
key_item("Escape" "back: leaves a screen, or asks whether to quit (gamepad: B; a phone's back key)")
key_item("arrow keys" "in a room being tilted, tilt it, about 0.6 g an axis (gamepad: left stick or D\\-pad)")
key_item("S" "shake the phone (gamepad: X)")
key_item("Enter" "finish a typed answer")
key_item("F1" "show or hide the controls overlay (gamepad: Back)")
key_item("F11, Alt+Enter" "fullscreen, or back to the window")
key_item("Start (gamepad)" "pause")
string(APPEND page ".SH ENVIRONMENT\n${environment}")

string(APPEND page ".SH FILES\n"
                   ".TP\n.I $XDG_DATA_HOME/keyhole/progress.txt\n"
                   "the number of rooms done and whether sound is muted; the game's data directory is "
                   "\\fI~/.local/share/keyhole\\fR when \\fBXDG_DATA_HOME\\fR is not set, or the one \\fB\\-\\-data\\-dir\\fR names\n"
                   ".TP\n.I $XDG_DATA_HOME/keyhole/progress.txt.bak\n"
                   "a copy of the last good progress file, read when the first is damaged\n")
roff_escape("${CONTENT_DIR}" content)
string(APPEND page ".TP\n.I ${content}\n"
                   "the game's content: its rooms, pictures and sounds (\\fBKEYHOLE_CONTENT_DIR\\fR names another)\n")
string(APPEND page ".SH EXIT STATUS\n"
                   ".TP\n.B 0\nthe game ended normally, or a walkthrough's checks all held\n"
                   ".TP\n.B 1\nthe game could not start (no display, content it cannot read), or a walkthrough's check failed\n"
                   ".TP\n.B 2\na wrong command line, or an error in a walkthrough script\n")
string(APPEND page ".SH SEE ALSO\nThe game's README describes walkthrough scripts, the verbs of \\fB\\-\\-replay\\fR.\n")
file(WRITE "${OUT}" "${page}")
