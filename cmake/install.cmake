# Installation and the Debian package: the program, libApp.so (private, in lib/velmora), the
# desktop entry with the document types it opens, the icon and the AppStream metainfo.
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB
include(GNUInstallDirs)

set(VELMORA_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/velmora)
set_target_properties(Velmora PROPERTIES INSTALL_RPATH "$ORIGIN/../${VELMORA_PRIVATE_LIBDIR}")
install(TARGETS Velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS App LIBRARY DESTINATION ${VELMORA_PRIVATE_LIBDIR} NAMELINK_SKIP)

set(_linux ${CMAKE_SOURCE_DIR}/packaging/linux)
configure_file(${_linux}/com.app.velmora.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/com.app.velmora.metainfo.xml @ONLY)
install(FILES ${_linux}/com.app.velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_linux}/com.app.velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.app.velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora <support@velmora.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fast reader for PDF, Word and spreadsheet documents")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The libraries' packages come from dpkg-shlibdeps; libApp.so is our own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src/app)
# Qt's platform plug-ins and the TLS back end are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6network6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-svg-plugins")
include(CPack)
