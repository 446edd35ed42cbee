# What makes qeva fit a Linux machine beside the program and its data set: the manual page, the
# desktop entry and its icon, a systemd user unit for a headless station, and the Debian package
# that carries them all (cpack -G DEB in the build folder).
include(GNUInstallDirs)
set(QEVA_DIST_OUT ${CMAKE_BINARY_DIR}/dist)

# The manual page with the build's version, compressed as Debian keeps manual pages.
set(QEVA_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/docs/qeva.1 ${QEVA_DIST_OUT}/qeva.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${QEVA_DIST_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${QEVA_DIST_OUT}/qeva.1.gz ${QEVA_DIST_OUT}/changelog.gz
  COMMAND gzip -9nkf ${QEVA_DIST_OUT}/qeva.1 ${QEVA_DIST_OUT}/changelog
  DEPENDS ${QEVA_DIST_OUT}/qeva.1 ${QEVA_DIST_OUT}/changelog)
# The icon, drawn by the program's own symbol pictures at the sizes of the hicolor theme.
add_custom_command(
  OUTPUT ${QEVA_DIST_OUT}/icons/256x256/apps/qeva.png
  COMMAND make_icon ${QEVA_DIST_OUT}/icons
  DEPENDS make_icon)
add_custom_target(dist_files ALL DEPENDS ${QEVA_DIST_OUT}/qeva.1.gz
                                         ${QEVA_DIST_OUT}/icons/256x256/apps/qeva.png)

install(FILES ${QEVA_DIST_OUT}/qeva.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/dist/qeva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${QEVA_DIST_OUT}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/dist/qeva.env ${CMAKE_SOURCE_DIR}/dist/copyright
              ${QEVA_DIST_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The unit names the program by the prefix it is installed under, which is only known at
# install time (cmake --install --prefix, or /usr inside the package).
install(CODE "
  set(QEVA_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qeva\")
  set(QEVA_ENV_EXAMPLE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/qeva.env\")
  configure_file(${CMAKE_SOURCE_DIR}/dist/qeva.service.in
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/qeva.service\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/qeva.service\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qeva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "qeva developers <qeva@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "station program for the QEVA packet-radio network")
# The extended description: Debian wants lines of at most 80 characters and no repeat of the
# summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "It reads the monitored lines of a TNC or of a KISS software modem, decodes\nevery kind of position, object, message and weather report of the network,\nand draws the stations on maps of real geography in a 640 x 350 16-colour\nwindow. It sends the operator's own position, beacon and objects, exchanges\nmessages, reads GPS, weather and DF devices, and saves and restores its state.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text cells are drawn with the console fonts, read at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-setup-linux")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "direwolf, gpsd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
