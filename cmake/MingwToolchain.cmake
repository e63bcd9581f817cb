# Cross-compiling for 64-bit Windows on Debian with MinGW-w64 (the POSIX
# threads flavour, whose libstdc++ has std::thread and std::mutex).
#
# ERZFRONT_SDL2_PREFIX names the folder where scripts/build-windows.sh put
# SDL2 built for MinGW; pkg-config then finds that SDL2 and nothing of the
# build machine's own libraries. CMAKE_CROSSCOMPILING_EMULATOR runs the tests
# through Wine when it is given (scripts/test-windows.sh does).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ERZFRONT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ERZFRONT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ERZFRONT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ERZFRONT_MINGW_TRIPLET}-windres)

# Every program carries its C and C++ runtimes and threads inside: nothing
# beyond Windows' own DLLs is needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/${ERZFRONT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# try_compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ERZFRONT_SDL2_PREFIX)
if(ERZFRONT_SDL2_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ERZFRONT_SDL2_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} "${ERZFRONT_SDL2_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
