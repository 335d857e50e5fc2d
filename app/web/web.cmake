# The WebAssembly build (tools/build-web.sh): the page (index.html, .js, .wasm, .data) and
# the keyhole program itself under node, reading real files, for the walkthroughs.
set(KH_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(KH_WEB_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1)

target_link_options(keyhole PRIVATE ${KH_WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

add_executable(keyhole_web web/web_main.cpp)
target_link_libraries(keyhole_web PRIVATE kh_app kh_game kh_render kh_platform kh_store_browser)
set(KH_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
set(KH_WEB_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)
set(KH_WEB_PRELOAD "SHELL:--preload-file ${KEYHOLE_CONTENT_DIR}@/share/keyhole")
if(NOT KEYHOLE_AUDIO)
  # A silent build has no use for the sound files: they would be a fifth of the download.
  list(APPEND KH_WEB_PRELOAD "SHELL:--exclude-file ${KEYHOLE_CONTENT_DIR}/Audio")
else()
  # The effects go to the browser as Ogg Vorbis, a tenth of their WAV size (their headers
  # alike, the package compresses them further); the game takes either.
  find_program(KH_OGGENC oggenc REQUIRED)
  file(GLOB KH_WEB_WAVS CONFIGURE_DEPENDS ${KEYHOLE_CONTENT_DIR}/Audio/*.wav)
  set(KH_WEB_EFFECTS)
  foreach(wav ${KH_WEB_WAVS})
    get_filename_component(effect ${wav} NAME_WE)
    set(ogg ${CMAKE_BINARY_DIR}/web-audio/${effect}.ogg)
    add_custom_command(OUTPUT ${ogg} COMMAND ${KH_OGGENC} -Q -q 1 --serial 1 -o ${ogg} ${wav} DEPENDS ${wav} VERBATIM)
    list(APPEND KH_WEB_EFFECTS ${ogg})
  endforeach()
  add_custom_target(keyhole_web_effects DEPENDS ${KH_WEB_EFFECTS})
  list(APPEND KH_WEB_PRELOAD "SHELL:--exclude-file *.wav"
       "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-audio@/share/keyhole/Audio")
endif()
foreach(font ${KH_WEB_FONTS})
  list(APPEND KH_WEB_PRELOAD "SHELL:--preload-file ${font}@${font}")
endforeach()
# SDL's sound on Web Audio calls two of the compiler's JavaScript helpers
# (web/sdl_audio_functions.json) that an SDL built outside the compiler's own ports does not
# pull in by itself.
# The game finds its content beside the program (/ in the browser: /share/keyhole) and
# its fonts where Debian keeps them.
target_link_options(keyhole_web PRIVATE ${KH_WEB_LINK} -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_keyhole_back,_keyhole_text_insert,_keyhole_text_backspace,_keyhole_text_submit,_keyhole_probe,_keyhole_field_at,_keyhole_progress_changed,_keyhole_screen_angle,_keyhole_take_progress
  -sEXPORTED_RUNTIME_METHODS=ccall -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/sdl_audio_functions.json
  "SHELL:--shell-file ${KH_WEB_SHELL}" "SHELL:--pre-js ${KH_WEB_PAGE}" ${KH_WEB_PRELOAD})
set_target_properties(keyhole_web PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${KH_WEB_SHELL};${KH_WEB_PAGE};${KH_WEB_EFFECTS}")
if(KEYHOLE_AUDIO)
  add_dependencies(keyhole_web keyhole_web_effects)
endif()
