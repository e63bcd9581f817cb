# What the Windows build adds to the common one (cmake/MingwToolchain.cmake
# cross-compiles it; scripts/build-windows.sh drives both): GoogleTest built
# from Debian's source of it, and the game's icon and version information in
# the resources of erzfront.exe and erzfront-sim.exe. Linked statically (the
# toolchain's -static), the programs need no DLL beyond Windows' own.
if(NOT WIN32)
  return()
endif()

# GoogleTest for MinGW from the source Debian's googletest package ships; its
# targets stand in for the package that find_package(GTest) looks for.
set(ERZFRONT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(ERZFRONT_TESTS AND NOT TARGET GTest::gtest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ERZFRONT_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Recent GoogleTest names its targets so itself.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/googletest-config/GTestConfig.cmake
       "# GoogleTest's targets come from the source tree built with the project.\n")
  set(GTest_DIR ${CMAKE_BINARY_DIR}/googletest-config CACHE PATH "" FORCE)
endif()

# The icon: the same picture as the Linux one, written as an .ico by
# ImageMagick when the build needs it.
find_program(ERZFRONT_CONVERT NAMES convert REQUIRED
             DOC "ImageMagick's convert, which writes the .ico from the .xpm")
set(ERZFRONT_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
add_custom_command(
  OUTPUT ${ERZFRONT_RESOURCE_DIR}/erzfront.ico
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ERZFRONT_RESOURCE_DIR}
  COMMAND ${ERZFRONT_CONVERT} ${CMAKE_SOURCE_DIR}/art/icon/erzfront.xpm
          ${ERZFRONT_RESOURCE_DIR}/erzfront.ico
  DEPENDS ${CMAKE_SOURCE_DIR}/art/icon/erzfront.xpm
  COMMENT "Writing the Windows icon from art/icon/erzfront.xpm")
add_custom_target(erzfront_icon DEPENDS ${ERZFRONT_RESOURCE_DIR}/erzfront.ico)

# Gives a program the resources of dist/windows/erzfront.rc under its own file name
# and description.
function(erzfront_windows_resources target description)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/dist/windows/erzfront.rc)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/dist/windows/erzfront.rc TARGET_DIRECTORY ${target} APPEND
               PROPERTY OBJECT_DEPENDS ${ERZFRONT_RESOURCE_DIR}/erzfront.ico)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  # windres hands definitions to the preprocessor through a shell, which
  # strips their quotes: the texts come in a header.
  set(major ${PROJECT_VERSION_MAJOR})
  set(minor ${PROJECT_VERSION_MINOR})
  file(GENERATE OUTPUT ${ERZFRONT_RESOURCE_DIR}/${target}/erzfront-resource.h CONTENT
"#define ERZFRONT_FILE_NAME \"${name}\"
#define ERZFRONT_ORIGINAL_NAME \"${name}.exe\"
#define ERZFRONT_DESCRIPTION \"${description}\"
#define ERZFRONT_VERSION_MAJOR ${major}
#define ERZFRONT_VERSION_MINOR ${minor}
#define ERZFRONT_VERSION_TEXT \"${major}.${minor}\"
")
  # The manifest, with the program's name and the project's version.
  set(ERZFRONT_MANIFEST_NAME ${name})
  set(ERZFRONT_MANIFEST_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/dist/windows/erzfront.manifest
                 ${ERZFRONT_RESOURCE_DIR}/${target}/erzfront.manifest @ONLY)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/dist/windows/erzfront.rc TARGET_DIRECTORY ${target} APPEND
               PROPERTY OBJECT_DEPENDS ${ERZFRONT_RESOURCE_DIR}/${target}/erzfront.manifest)
  target_include_directories(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${ERZFRONT_RESOURCE_DIR}/${target}>
    $<$<COMPILE_LANGUAGE:RC>:${ERZFRONT_RESOURCE_DIR}>)
  add_dependencies(${target} erzfront_icon)
endfunction()

# Gives a program of the game its resources and puts it where
# scripts/build-windows.sh promises it; CMakeLists.txt calls this beside
# each add_executable. The game is a windowed program without a console; the
# simulator stays a console program, as it prints its JSON.
enable_language(RC)
function(erzfront_windows_program target description)
  erzfront_windows_resources(${target} "${description}")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
