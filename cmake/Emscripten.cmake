# What the web build adds to the common one (Debian's Emscripten through
# emcmake; scripts/build-web.sh drives it): SDL2 built for the web from
# Debian's source, C++ exceptions as the game throws them, the blocking
# message loop and the modal error box through Asyncify, the game's data
# preloaded as the working folder of the virtual file system, and the site in
# build-web/web: index.html, erzfront.js, erzfront.wasm, erzfront.data and
# the page's icon.
if(NOT EMSCRIPTEN)
  return()
endif()

# ERZFRONT_SDL2_PREFIX names the folder where scripts/sdl2-web.sh put SDL2;
# pkg-config then finds that SDL2 and nothing of the build machine's own.
set(ERZFRONT_SDL2_PREFIX "" CACHE PATH "SDL2 built for the web")
if(ERZFRONT_SDL2_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ERZFRONT_SDL2_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} "${ERZFRONT_SDL2_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# The game throws and catches C++ exceptions. (Wasm's own exceptions would be
# faster, but this Emscripten's wasm-opt fails on them together with Asyncify.)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# In this exception scheme every call made where a destructor must run on the
# way out goes through JavaScript. The drawing primitives throw nothing and
# call nothing that does (only running out of memory, which ends the game in
# any case), so they are compiled without exceptions: their calls stay plain.
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/platform/Bitmap.cpp ${CMAKE_SOURCE_DIR}/platform/Canvas.cpp
  ${CMAKE_SOURCE_DIR}/platform/ImageList.cpp
  DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS -fno-exceptions)

# Wasm's bulk memory and SIMD, which every current browser has: a row copy
# becomes one memory.copy in place of a loop of the C library, and the
# transparent drawings' row kernels are vectorised as natively.
add_compile_options(-mbulk-memory -msimd128)
add_link_options(-mbulk-memory -msimd128)

set(ERZFRONT_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(ERZFRONT_WEB_SOURCE ${CMAKE_SOURCE_DIR}/dist/web)

# The page's icon: the game's, written as a PNG by ImageMagick.
find_program(ERZFRONT_CONVERT NAMES convert REQUIRED
             DOC "ImageMagick's convert, which writes the page's icon from the .xpm")
add_custom_command(
  OUTPUT ${ERZFRONT_WEB_DIR}/erzfront.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ERZFRONT_WEB_DIR}
  COMMAND ${ERZFRONT_CONVERT} ${CMAKE_SOURCE_DIR}/art/icon/erzfront.xpm ${ERZFRONT_WEB_DIR}/erzfront.png
  DEPENDS ${CMAKE_SOURCE_DIR}/art/icon/erzfront.xpm
  COMMENT "Writing the page's icon from art/icon/erzfront.xpm")
add_custom_command(
  OUTPUT ${ERZFRONT_WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${ERZFRONT_WEB_SOURCE}/index.html ${ERZFRONT_WEB_DIR}/index.html
  DEPENDS ${ERZFRONT_WEB_SOURCE}/index.html
  COMMENT "Copying the game's page")
add_custom_target(erzfront_page DEPENDS ${ERZFRONT_WEB_DIR}/erzfront.png ${ERZFRONT_WEB_DIR}/index.html)

# Links a program for the page: Asyncify lets its loop sleep until the next
# timer or input (and the error box wait for OK) without leaving main.
function(erzfront_web_program target)
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=['ErzfrontSleep']"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/sdl/web/SdlWebPage.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageStore.js"
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    "SHELL:--pre-js ${ERZFRONT_WEB_SOURCE}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ERZFRONT_WEB_SOURCE}/pre.js
                                                             ${CMAKE_SOURCE_DIR}/platform/sdl/web/SdlWebPage.js
                                                             ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageStore.js)
endfunction()

# Once the whole tree is read: the web mode of the SDL backend in place of
# its desktop windows, and the game linked into the site.
function(erzfront_web_programs)
  get_target_property(sdlSources erzfront_sdl SOURCES)
  list(REMOVE_ITEM sdlSources ${CMAKE_SOURCE_DIR}/platform/sdl/SdlBackend.cpp)
  list(APPEND sdlSources ${CMAKE_SOURCE_DIR}/platform/sdl/web/SdlBackendWeb.cpp
       ${CMAKE_SOURCE_DIR}/platform/sdl/web/SdlWebScreen.cpp
       ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageStore.cpp)
  set_property(TARGET erzfront_sdl PROPERTY SOURCES ${sdlSources})

  erzfront_web_program(erzfront)
  # The data folder becomes the working folder "/", as the game opens its
  # files by bare name.
  target_link_options(erzfront PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/")
  file(GLOB dataFiles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET erzfront APPEND PROPERTY LINK_DEPENDS ${dataFiles})
  set_target_properties(erzfront PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ERZFRONT_WEB_DIR})
  add_dependencies(erzfront erzfront_page)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL erzfront_web_programs)

# The benchmarks' pages (bench/CMakeLists.txt), in build-web/bench-site, each with
# a page of its own: the operations of the game and the empty SDL2 page.
function(erzfront_web_bench_pages)
  set(benchDir ${CMAKE_BINARY_DIR}/bench-site)
  erzfront_web_program(erzfront-web-bench)
  target_link_options(erzfront-web-bench PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data")
  add_executable(erzfront-empty-page ${CMAKE_SOURCE_DIR}/platform/sdl/web/EmptyPage.cpp)
  target_link_libraries(erzfront-empty-page PRIVATE PkgConfig::SDL2)
  target_include_directories(erzfront-empty-page PRIVATE ${CMAKE_SOURCE_DIR})
  erzfront_web_program(erzfront-empty-page)
  set_target_properties(erzfront-web-bench erzfront-empty-page PROPERTIES
                        RUNTIME_OUTPUT_DIRECTORY ${benchDir})
  foreach(page erzfront-web-bench erzfront-empty-page)
    file(WRITE ${benchDir}/${page}.html
"<!doctype html>
<html><head><meta charset=\"utf-8\"><title>${page}</title>
<style>html, body { margin: 0; overflow: hidden; background: #000; }
#canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; }</style></head>
<body><canvas id=\"canvas\"></canvas>
<script>var Module = { canvas: document.getElementById('canvas'),
  arguments: new URLSearchParams(location.search).getAll('arg') };</script>
<script src=\"${page}.js\"></script></body></html>
")
  endforeach()
endfunction()
