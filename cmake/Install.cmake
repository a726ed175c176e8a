# `cmake --install` and `cpack -G DEB`: the program in bin/, its assets where
# it looks for them (../share/warpling/assets beside the program), the desktop
# entry and the icon. Player data never goes here: it lives in the user's
# data folder ($XDG_DATA_HOME/warpling).
include(GNUInstallDirs)

install(TARGETS warpling RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/warpling/assets COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/app/warpling.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
foreach(size IN LISTS WARPLING_ICON_SIZES)
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}/warpling.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/THIRD-PARTY-LICENCES.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

set(CPACK_PACKAGE_NAME warpling)
set(CPACK_PACKAGE_VENDOR "Warpling")
set(CPACK_PACKAGE_CONTACT "Warpling developers <dev@warpling.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A 2D puzzle platformer: run, jump and drop two linked teleporters through fifty levels.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Named by hand rather than by dpkg-shlibdeps: the font is no library, and the
# list stays the same on every build machine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.26), libsdl2-mixer-2.0-0 (>= 2.6), libsdl2-image-2.0-0 (>= 2.6), libbox2d2 (>= 2.4.1), libc6, libstdc++6 (>= 12)")
set(CPACK_GENERATOR DEB)
include(CPack)
