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
# The values reach CPack as written: the NSIS lines below hold quotes.
set(CPACK_VERBATIM_VARIABLES ON)
# Only the game is installed, so making a package builds only what the
# install rules name (the game), not every target: the build script builds
# the game before it calls cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(WIN32)
  set(CPACK_GENERATOR "ZIP;NSIS")
  set(CPACK_PACKAGE_FILE_NAME erzfront-${PROJECT_VERSION}-windows-x64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Erzfront)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Erzfront)
  set(CPACK_NSIS_PACKAGE_NAME Erzfront)
  set(CPACK_NSIS_DISPLAY_NAME Erzfront)
  set(CPACK_NSIS_INSTALLED_ICON_NAME erzfront.exe)
  # The installer and the uninstaller wear the game's icon, which the build
  # writes for the program's resources (cmake/Windows.cmake).
  if(DEFINED ERZFRONT_RESOURCE_DIR)
    set(CPACK_NSIS_MUI_ICON ${ERZFRONT_RESOURCE_DIR}/erzfront.ico)
    set(CPACK_NSIS_MUI_UNIICON ${ERZFRONT_RESOURCE_DIR}/erzfront.ico)
  endif()
  # A 64-bit installer for the 64-bit game: Program Files, and the
  # registry's own view rather than the 32-bit one.
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  # Installing over an installed game removes it first.
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # The game finds its data beside itself; the shortcuts start it in the
  # install folder (NSIS gives a shortcut the output folder of its moment).
  # The second goes on with the game played last, the third plays in English;
  # ${U+2013} is NSIS's name for the en dash, which keeps this file's text
  # plain ASCII for makensis.
  set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Erzfront.lnk" "$INSTDIR\erzfront.exe"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Erzfront ${U+2013} Weiterspielen.lnk" "$INSTDIR\erzfront.exe" "--continue"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Erzfront (English).lnk" "$INSTDIR\erzfront.exe" "--language en"]])
  # The installer keeps its folder under Software\<vendor>\Erzfront; the
  # uninstaller removes that key but not the vendor's above it, which would
  # stay behind empty. These lines run after that removal.
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Erzfront.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Erzfront \${U+2013} Weiterspielen.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Erzfront (English).lnk\"
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME erzfront)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ERZFRONT_MAINTAINER}")
  # The libraries the game links come from dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The summary above is the description's first line.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Worker robots, light tanks and light helicopters; a headquarters, power
plants, tank and helicopter factories, mines on ore deposits and walls. The
texts on screen are German.")
endif()

include(CPack)
