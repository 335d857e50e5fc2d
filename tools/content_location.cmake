# Where the installed game finds its content: a path relative to the executable's folder,
# so an installed tree can move (a DESTDIR, a prefix) and the binary names no build machine.
# The build tree gets the same layout through a link to the source tree's content, so the
# game and the tests run from the build folder unchanged.
include(GNUInstallDirs)
set(KEYHOLE_INSTALL_CONTENT_DIR "${CMAKE_INSTALL_DATADIR}/keyhole" CACHE STRING
    "Where the content is installed, relative to the prefix (Debian's package: share/games/keyhole)")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${KEYHOLE_INSTALL_CONTENT_DIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and KEYHOLE_INSTALL_CONTENT_DIR must be relative to the prefix")
endif()
file(RELATIVE_PATH KEYHOLE_CONTENT_FROM_BINARY "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${KEYHOLE_INSTALL_CONTENT_DIR}")

# Every executable of the build sits one folder below the build folder (app/, tests/,
# bench/), so one link serves them all.
if(NOT EMSCRIPTEN)
  get_filename_component(kh_content_link "${CMAKE_BINARY_DIR}/app/${KEYHOLE_CONTENT_FROM_BINARY}" ABSOLUTE)
  file(RELATIVE_PATH kh_link_inside "${CMAKE_BINARY_DIR}" "${kh_content_link}")
  if(kh_link_inside MATCHES "^\\.\\.")
    message(WARNING "The content path ${KEYHOLE_CONTENT_FROM_BINARY} leaves the build folder: set "
                    "KEYHOLE_CONTENT_DIR to run the game from the build tree")
  else()
    if(IS_SYMLINK "${kh_content_link}")
      file(REMOVE "${kh_content_link}")  # made again: the source tree may have moved
    endif()
    get_filename_component(kh_link_parent "${kh_content_link}" DIRECTORY)
    file(MAKE_DIRECTORY "${kh_link_parent}")
    file(CREATE_LINK "${KEYHOLE_CONTENT_DIR}" "${kh_content_link}" SYMBOLIC)
  endif()
endif()
