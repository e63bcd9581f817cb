# What the web build adds to the common one (Debian's Emscripten through
# emcmake; scripts/build-web.sh drives it): SDL2 built for the web from
# Debian's source, C++ exceptions as the game throws them, the blocking
# message loop and the modal error box through Asyncify, the game's data
# preloaded as the working folder of the virtual file system, and the site in
# build-web/web: index.html, erzfront.js, erzfront.wasm, erzfront.data and
# the page's icon. The page's scripts run before the program (--pre-js, in
# this order): the kept texts' storage, the choice of the kept game, the
# list of kept games, then the rest of the page (pre.js).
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

# The page's icons: the game's, written as PNGs by ImageMagick; the larger
# ones (for the home screen) grown without blurring its pixels.
find_program(ERZFRONT_CONVERT NAMES convert REQUIRED
             DOC "ImageMagick's convert, which writes the page's icons from the .xpm")
set(ERZFRONT_ICON ${CMAKE_SOURCE_DIR}/art/icon/erzfront.xpm)
add_custom_command(
  OUTPUT ${ERZFRONT_WEB_DIR}/erzfront.png ${ERZFRONT_WEB_DIR}/erzfront-192.png
         ${ERZFRONT_WEB_DIR}/erzfront-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ERZFRONT_WEB_DIR}
  COMMAND ${ERZFRONT_CONVERT} ${ERZFRONT_ICON} ${ERZFRONT_WEB_DIR}/erzfront.png
  COMMAND ${ERZFRONT_CONVERT} ${ERZFRONT_ICON} -filter point -resize 400% -strip
          ${ERZFRONT_WEB_DIR}/erzfront-192.png
  COMMAND ${ERZFRONT_CONVERT} ${ERZFRONT_ICON} -filter point -resize 1000% -background none
          -gravity center -extent 512x512 -strip ${ERZFRONT_WEB_DIR}/erzfront-512.png
  DEPENDS ${ERZFRONT_ICON}
  COMMENT "Writing the page's icons from art/icon/erzfront.xpm")

# The page and its manifest (the service worker is written after the game is
# linked, see below).
set(ERZFRONT_PAGE_FILES index.html erzfront.webmanifest)
set(pageOutputs)
foreach(file ${ERZFRONT_PAGE_FILES})
  add_custom_command(
    OUTPUT ${ERZFRONT_WEB_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${ERZFRONT_WEB_SOURCE}/${file} ${ERZFRONT_WEB_DIR}/${file}
    DEPENDS ${ERZFRONT_WEB_SOURCE}/${file}
    COMMENT "Copying the page's ${file}")
  list(APPEND pageOutputs ${ERZFRONT_WEB_DIR}/${file})
endforeach()
# The page's texts in every language, written from po/ (CMakeLists.txt).
add_custom_command(
  OUTPUT ${ERZFRONT_WEB_DIR}/erzfront-texts.js
  COMMAND ${CMAKE_COMMAND} -E copy ${ERZFRONT_TEXTS_JS} ${ERZFRONT_WEB_DIR}/erzfront-texts.js
  DEPENDS ${ERZFRONT_TEXTS_JS}
  COMMENT "Copying the page's texts")
list(APPEND pageOutputs ${ERZFRONT_WEB_DIR}/erzfront-texts.js)
add_custom_target(erzfront_page DEPENDS ${ERZFRONT_WEB_DIR}/erzfront.png
                                        ${ERZFRONT_WEB_DIR}/erzfront-192.png
                                        ${ERZFRONT_WEB_DIR}/erzfront-512.png ${pageOutputs})

# Links a program for the page: Asyncify lets its loop sleep until the next
# timer or input (and the error box wait for OK) without leaving main.
function(erzfront_web_program target)
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=['ErzfrontSleep']"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/sdl/web/SdlWebPage.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageStore.js"
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageTexts.js"
    "SHELL:--pre-js ${ERZFRONT_WEB_SOURCE}/keeping.js"
    "SHELL:--pre-js ${ERZFRONT_WEB_SOURCE}/games.js"
    "SHELL:--pre-js ${ERZFRONT_WEB_SOURCE}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ERZFRONT_WEB_SOURCE}/pre.js
                                                             ${ERZFRONT_WEB_SOURCE}/keeping.js
                                                             ${ERZFRONT_WEB_SOURCE}/games.js
                                                             ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageTexts.js
                                                             ${CMAKE_SOURCE_DIR}/platform/sdl/web/SdlWebPage.js
                                                             ${CMAKE_SOURCE_DIR}/platform/sdl/web/PageStore.js)
endfunction()

# Once the whole tree is read: the game linked into the site.
function(erzfront_web_programs)
  erzfront_web_program(erzfront)
  # The data folder becomes the working folder "/", as the game opens its
  # files by bare name.
  target_link_options(erzfront PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/")
  file(GLOB dataFiles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET erzfront APPEND PROPERTY LINK_DEPENDS ${dataFiles})
  set_target_properties(erzfront PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ERZFRONT_WEB_DIR})
  add_dependencies(erzfront erzfront_page)
  # The service worker names its cache after a digest of the linked site, so
  # that a changed site replaces the one a browser keeps; the page's own
  # files link the game again, which writes it anew.
  add_custom_command(TARGET erzfront POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${ERZFRONT_WEB_SOURCE}/sw.js -DOUTPUT=${ERZFRONT_WEB_DIR}/sw.js
            -DSITE=${ERZFRONT_WEB_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    COMMENT "Writing the page's service worker")
  foreach(file ${ERZFRONT_PAGE_FILES} sw.js)
    set_property(TARGET erzfront APPEND PROPERTY LINK_DEPENDS ${ERZFRONT_WEB_SOURCE}/${file})
  endforeach()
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
