# The WebAssembly build (tools/build-web.sh): the site (index.html, its hashed files, the
# manifest, icons and offline copy, made by tools/web/make_site.py from the linked page in
# page/) and the keyhole program itself under node, reading real files, for the walkthroughs.
set(KH_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(KH_WEB_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1)
set(KH_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
find_program(KH_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, with fonttools and brotli
if(NOT KH_PYTHON)
  find_program(KH_PYTHON python3 REQUIRED)
endif()

target_link_options(keyhole PRIVATE ${KH_WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# The fonts cut down to the characters the game's texts use.
set(KH_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(KH_WEB_SUBSET_FONTS)
foreach(font ${KH_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND KH_WEB_SUBSET_FONTS ${KH_WEB_FONT_DIR}/${name})
endforeach()
set(KH_TEXT_DIRS ${KEYHOLE_CONTENT_DIR} ${CMAKE_SOURCE_DIR}/shell ${CMAKE_SOURCE_DIR}/levels ${CMAKE_SOURCE_DIR}/mechanics
    ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/app)
file(GLOB_RECURSE KH_TEXT_FILES CONFIGURE_DEPENDS ${KEYHOLE_CONTENT_DIR}/*.json ${CMAKE_SOURCE_DIR}/shell/*.cpp
     ${CMAKE_SOURCE_DIR}/levels/*.cpp ${CMAKE_SOURCE_DIR}/mechanics/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.cpp)
add_custom_command(OUTPUT ${KH_WEB_SUBSET_FONTS}
  COMMAND ${KH_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${KH_WEB_FONT_DIR} ${KH_WEB_FONTS} -- ${KH_TEXT_DIRS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py ${KH_WEB_FONTS} ${KH_TEXT_FILES} VERBATIM)
add_custom_target(keyhole_web_fonts DEPENDS ${KH_WEB_SUBSET_FONTS})

# Home-screen icons, the apple-touch-icon and the favicon from the game's SVG icon, drawn
# by the desktop's icon tool run under node (without its fetch, which this runtime mistakes for a browser's).
add_executable(keyhole_icon_png ${CMAKE_CURRENT_SOURCE_DIR}/icon_png.cpp)
target_link_libraries(keyhole_icon_png PRIVATE kh_render)
target_link_options(keyhole_icon_png PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
set(KH_ICON_SVG ${KEYHOLE_CONTENT_DIR}/Shell/Icon.svg)
set(KH_WEB_ICONS)
# name;size, and for the maskable icon its margin (%) and the colour behind it
foreach(icon "icon-192.png;192" "icon-512.png;512" "apple-touch-icon.png;180" "favicon.png;32"
             "icon-maskable-512.png;512;12;8b5a3c")
  list(POP_FRONT icon name size)  # what is left: the maskable icon's margin (%) and background
  add_custom_command(OUTPUT ${KH_WEB_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KH_WEB_PAGE_DIR}
    COMMAND node --no-experimental-fetch $<TARGET_FILE:keyhole_icon_png> ${KH_ICON_SVG} ${size} ${KH_WEB_PAGE_DIR}/${name} ${icon}
    DEPENDS keyhole_icon_png ${KH_ICON_SVG} VERBATIM)
  list(APPEND KH_WEB_ICONS ${KH_WEB_PAGE_DIR}/${name})
endforeach()

add_executable(keyhole_web web/web_main.cpp)
target_link_libraries(keyhole_web PRIVATE kh_app kh_game kh_render kh_platform kh_store_browser)
add_dependencies(keyhole_web keyhole_web_fonts)
set(KH_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
set(KH_WEB_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)
set(KH_WEB_PRELOAD "SHELL:--preload-file ${KEYHOLE_CONTENT_DIR}@/share/keyhole")
if(NOT KEYHOLE_AUDIO)
  # A silent build has no use for the sound files: they would be a fifth of the download.
  list(APPEND KH_WEB_PRELOAD "SHELL:--exclude-file ${KEYHOLE_CONTENT_DIR}/Audio")
endif()
# What the first screen does without comes after it, in a package of its own (late.data,
# with its loader late.js): the music, the effects of a solved room (the door, leading on)
# and those only some rooms play. The game loads what arrives late when it arrives. Paths
# are relative to the content folder.
if(KEYHOLE_AUDIO)
  set(KH_WEB_LATE_DEFAULT Audio/music_title.ogg Audio/music_rooms.ogg Audio/door_open.ogg Audio/lead_on.ogg
      Audio/saw.ogg Audio/glass_break.ogg Audio/blast.ogg Audio/ball_roll.ogg Audio/chain_pull.ogg)
endif()
set(KH_WEB_LATE "${KH_WEB_LATE_DEFAULT}" CACHE STRING "Content files the browser loads after the title")
set(KH_WEB_LATE_ARGS)
foreach(f ${KH_WEB_LATE})
  list(APPEND KH_WEB_PRELOAD "SHELL:--exclude-file ${KEYHOLE_CONTENT_DIR}/${f}")
  list(APPEND KH_WEB_LATE_ARGS ${KEYHOLE_CONTENT_DIR}/${f}@/share/keyhole/${f})
endforeach()
set(KH_WEB_LATE_OUT ${KH_WEB_PAGE_DIR}/late.data ${KH_WEB_PAGE_DIR}/late.js)
if(KH_WEB_LATE)
  list(TRANSFORM KH_WEB_LATE PREPEND ${KEYHOLE_CONTENT_DIR}/ OUTPUT_VARIABLE KH_WEB_LATE_FILES)
  add_custom_command(OUTPUT ${KH_WEB_LATE_OUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KH_WEB_PAGE_DIR}
    COMMAND ${KH_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${KH_WEB_PAGE_DIR}/late.data
            --preload ${KH_WEB_LATE_ARGS} --js-output=${KH_WEB_PAGE_DIR}/late.js
    DEPENDS ${KH_WEB_LATE_FILES} VERBATIM)
  set(KH_WEB_LATE_DEPENDS ${KH_WEB_LATE_OUT})
else()
  file(REMOVE ${KH_WEB_LATE_OUT})  # none this time: the site must not serve an earlier build's
  set(KH_WEB_LATE_DEPENDS)
endif()

# The fonts keep the paths the game looks for them at.
foreach(font ${KH_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND KH_WEB_PRELOAD "SHELL:--preload-file ${KH_WEB_FONT_DIR}/${name}@${font}")
endforeach()
# Small over fast: the code is a third of the download and the game needs little speed.
set(KH_WEB_SIZE -Oz -flto -sMALLOC=emmalloc)
# The game finds its content beside the program (/ in the browser: /share/keyhole) and
# its fonts where Debian keeps them.
# SDL's sound on Web Audio calls two of the compiler's JavaScript helpers
# (web/sdl_audio_functions.json) that an SDL built outside the compiler's own ports does not
# pull in by itself.
target_link_options(keyhole_web PRIVATE ${KH_WEB_LINK} ${KH_WEB_SIZE} -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_keyhole_back,_keyhole_text_insert,_keyhole_text_backspace,_keyhole_text_submit,_keyhole_probe,_keyhole_field_at,_keyhole_progress_changed,_keyhole_screen_angle,_keyhole_take_progress,_keyhole_late_arrived
  -sEXPORTED_RUNTIME_METHODS=ccall -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/sdl_audio_functions.json
  "SHELL:--shell-file ${KH_WEB_SHELL}" "SHELL:--pre-js ${KH_WEB_PAGE}" ${KH_WEB_PRELOAD})
set_target_properties(keyhole_web PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${KH_WEB_PAGE_DIR}
  LINK_DEPENDS "${KH_WEB_SHELL};${KH_WEB_PAGE};${KH_WEB_SUBSET_FONTS}")

# The site, beside the build's own files: what tools/serve-web.py serves.
set(KH_SITE_STAMP ${CMAKE_BINARY_DIR}/site-files.txt)
add_custom_command(OUTPUT ${KH_SITE_STAMP}
  COMMAND ${KH_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py ${KH_WEB_PAGE_DIR} ${CMAKE_BINARY_DIR}
  DEPENDS keyhole_web ${KH_WEB_ICONS} ${KH_WEB_LATE_DEPENDS} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
          ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_CURRENT_SOURCE_DIR}/web/service_worker.js VERBATIM)
add_custom_target(keyhole_site ALL DEPENDS ${KH_SITE_STAMP})
