# `cmake --install` (with --strip for stripped binaries) and CPack's tarball and Debian
# package: the game, its libraries and its data, laid out as cmake/InstallLayout.cmake says.
get_property(landbrush_libraries GLOBAL PROPERTY LANDBRUSH_LIBRARIES)
install(TARGETS landbrush RUNTIME DESTINATION bin)
install(TARGETS ${landbrush_libraries} LIBRARY DESTINATION ${LANDBRUSH_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION share/landbrush)
install(DIRECTORY ${LANDBRUSH_GENERATED_ASSETS_DIR} DESTINATION share/landbrush)

set(CPACK_PACKAGE_NAME landbrush)
set(CPACK_PACKAGE_VENDOR Tessel)
set(CPACK_PACKAGE_CONTACT "Tessel studio <landbrush@tessel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Paint land onto water with a finger and lead the runners across it")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_FILE_NAME landbrush-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/engine ${CMAKE_BINARY_DIR}/toolkit
  ${CMAKE_BINARY_DIR}/game)
# Besides the libraries linked (found by dpkg-shlibdeps): the system's DejaVu fonts, which the
# UI draws its text with, and the GL libraries SDL opens at run time (GLX, and EGL for ES 3.0).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
include(CPack)
