# The build tree is laid out as an install (see engine/core/InstallLayout.h): every program
# sits one folder below the build folder and finds its data in <build>/share/landbrush, where
# assets/ links to the source tree's assets and generated/ holds what the build makes.
set(LANDBRUSH_SHARE_DIR ${CMAKE_BINARY_DIR}/share/landbrush)
set(LANDBRUSH_GENERATED_ASSETS_DIR ${LANDBRUSH_SHARE_DIR}/generated)
file(MAKE_DIRECTORY ${LANDBRUSH_SHARE_DIR})
if(NOT IS_SYMLINK ${LANDBRUSH_SHARE_DIR}/assets)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${LANDBRUSH_SHARE_DIR}/assets SYMBOLIC)
endif()

# Installed: bin/landbrush, its libraries in lib/landbrush (found through a relative run
# path, so the install can be moved), the data in share/landbrush.
set(LANDBRUSH_INSTALL_LIBDIR lib/landbrush)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${LANDBRUSH_INSTALL_LIBDIR};$ORIGIN")
