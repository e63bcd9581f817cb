# The packages, made by CPack from what the install rules put under the
# prefix: a .deb in a Linux build (cpack -G DEB), a zip and an NSIS installer
# in the MinGW-w64 cross build for Windows (cpack -G "ZIP;NSIS"). Each lands
# in the build folder's packages/.

set(CPACK_PACKAGE_NAME erzfront)
set(CPACK_PACKAGE_VENDOR "Erzfront developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small real-time strategy game: mine ore, build, fight")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Only the game is installed, so making a package builds only what the
# install rules name (the game), not every target: the build script builds
# the game before it calls cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(WIN32)
  set(CPACK_GENERATOR "ZIP;NSIS")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME erzfront)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Erzfront developers")
  # The libraries the game links come from dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
Worker robots, light tanks and light helicopters; a headquarters, power
plants, tank and helicopter factories, mines on ore deposits and walls. The
texts on screen are German.")
endif()

include(CPack)
