# What `cmake --install` puts where (the Debian games layout), and the .deb that CPack makes from it.
# The installed game reads only these files: the program finds its assets archive beside it.
install(TARGETS stunt-rings RUNTIME DESTINATION games)
install(FILES ${STUNT_PACKED_ASSETS} DESTINATION share/games/stunt-rings)
install(FILES packaging/stunt-rings.desktop DESTINATION share/applications)
install(FILES packaging/io.github.stuntrings.StuntRings.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/stunt-rings.6 DESTINATION share/man/man6)
install(FILES LICENSE CHANGELOG.md DESTINATION share/doc/stunt-rings)
foreach(size 16 24 32 48 64 128 256)
  install(FILES packaging/icons/stunt-rings-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME stunt-rings.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stunt-rings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D driving and stunt game: chains of rings on stunt tracks")
set(CPACK_PACKAGE_CONTACT "Stunt Rings authors <stunt-rings@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
include(CPack)
