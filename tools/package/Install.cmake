# What `cmake --install` puts where, laid out as Linux games are: the program in bin/, its
# data in share/tobrin/ (found from the program's own place, see engine/platform/Locations),
# and what the desktop needs to list it: a desktop entry, icons, AppStream metadata and a
# manual page. tools/package/deb turns the same rules into a Debian package.

set(TOBRIN_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/tools/package)
# The desktop and AppStream id must be a reversed domain name. The game has no home on
# the web yet: these name the documentation domain until it has one, so the change is
# one line here.
set(TOBRIN_APP_ID org.example.tobrin CACHE STRING "Desktop entry and AppStream id (a reversed domain name)")
set(TOBRIN_HOMEPAGE https://example.org/tobrin CACHE STRING "The game's web page; screenshots under screens/")
set(TOBRIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tobrin)

install(TARGETS tobrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A checkout may hold saves from the days the game wrote them into its own tree: a
# player's progress is no part of the program.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/tobrin
  PATTERN saves EXCLUDE)

install(FILES ${TOBRIN_PACKAGE_DIR}/tobrin.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${TOBRIN_APP_ID}.desktop)
configure_file(${TOBRIN_PACKAGE_DIR}/tobrin.metainfo.xml.in ${CMAKE_BINARY_DIR}/${TOBRIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TOBRIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# 64 and 256 are the game's own icon files; the other sizes are drawn from the same art
# by tools/package/make-icons.
foreach(size 32 48 128)
  install(FILES ${TOBRIN_PACKAGE_DIR}/icons/tobrin-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tobrin.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/textures/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME tobrin.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/textures/icon256.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME tobrin.png)

# Manual pages are installed compressed, as man reads them and Debian wants them.
find_program(TOBRIN_GZIP gzip)
if(TOBRIN_GZIP)
  set(TOBRIN_MAN_PAGE ${CMAKE_BINARY_DIR}/tobrin.6.gz)
  add_custom_command(OUTPUT ${TOBRIN_MAN_PAGE}
    COMMAND ${TOBRIN_GZIP} -9n -c ${TOBRIN_PACKAGE_DIR}/tobrin.6 > ${TOBRIN_MAN_PAGE}
    DEPENDS ${TOBRIN_PACKAGE_DIR}/tobrin.6 VERBATIM)
  add_custom_target(tobrin_man_page ALL DEPENDS ${TOBRIN_MAN_PAGE})
else()
  set(TOBRIN_MAN_PAGE ${TOBRIN_PACKAGE_DIR}/tobrin.6)
endif()
install(FILES ${TOBRIN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${TOBRIN_DOC_DIR})

# The Debian package. Its copyright and changelog files belong to Debian's layout only,
# so they come with the package build (tools/package/deb sets TOBRIN_DEBIAN).
option(TOBRIN_DEBIAN "Install the files a Debian package needs besides the game" OFF)
if(TOBRIN_DEBIAN)
  install(FILES ${TOBRIN_PACKAGE_DIR}/debian/copyright DESTINATION ${TOBRIN_DOC_DIR})
  set(TOBRIN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${TOBRIN_CHANGELOG}
    COMMAND ${TOBRIN_GZIP} -9n -c ${TOBRIN_PACKAGE_DIR}/debian/changelog > ${TOBRIN_CHANGELOG}
    DEPENDS ${TOBRIN_PACKAGE_DIR}/debian/changelog VERBATIM)
  add_custom_target(tobrin_changelog ALL DEPENDS ${TOBRIN_CHANGELOG})
  install(FILES ${TOBRIN_CHANGELOG} DESTINATION ${TOBRIN_DOC_DIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobrin)
set(CPACK_PACKAGE_VENDOR "Tobrin developers")
set(CPACK_PACKAGE_CONTACT "Tobrin developers <tobrin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D platform game where you draw with a crayon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary first and indents these lines as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tobrin is a side-scrolling platform game. A grey crayon figure runs and
jumps through tile levels, and holding the mouse button draws crayon
blocks that fade after a few seconds. Pens, a tape spider, a paper plane
and falling chalk get in the way; the caged Bebos of each level must be
freed to open its exit.

An overworld map leads from level to level, three save files keep
progress, and a match mode lets two players on one keyboard push each
other off a shrinking arena.")
include(CPack)
