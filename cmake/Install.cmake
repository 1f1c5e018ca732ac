# Installing like a desktop program: `cmake --install build/release --prefix DIR` puts the game in DIR/bin,
# its .desktop file, its icons in the hicolor sizes and its AppStream metainfo under DIR/share; CPack makes a
# .deb of the same files whose Depends dpkg-shlibdeps works out (scripts/package).
include(GNUInstallDirs)
# Packaging builds the game, not every test and benchmark of the build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ORBUL_APP_ID "org.orbul.Orbul")
set(ORBUL_DESKTOP_DIR "${PROJECT_SOURCE_DIR}/assets/desktop")

install(TARGETS orbul RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${ORBUL_DESKTOP_DIR}/${ORBUL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${ORBUL_DESKTOP_DIR}/${ORBUL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${ORBUL_DESKTOP_DIR}/icons/orbul-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${ORBUL_APP_ID}.png")
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orbul")
set(CPACK_PACKAGE_VERSION "1.0.0")
set(CPACK_PACKAGE_VENDOR "The Orbul developers")
set(CPACK_PACKAGE_CONTACT "The Orbul developers <orbul@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: slide the tiles of a side into the grid")
set(CPACK_PACKAGE_DESCRIPTION
    "Tiles wait on the four sides of a small grid: tap a side and all its tiles slide in together. Fill the grid before the countdown runs out to clear the board.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")  # a GL ES driver when the machine has no other
include(CPack)
