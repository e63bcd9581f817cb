# The window layer speaks of input, never of who produces it: no word of
# scripts, replays, recordings or the simulator in platform/ outside the
# headless backend, which may say what it serves.
# Run as: cmake -DROOT=<source tree> -P PlatformWords.cmake
if(NOT ROOT)
  message(FATAL_ERROR "PlatformWords.cmake needs -DROOT=<source tree>")
endif()
file(GLOB_RECURSE files RELATIVE ${ROOT} LIST_DIRECTORIES false
     ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
set(failures "")
foreach(file IN LISTS files)
  if(file MATCHES "^platform/headless/")
    continue()
  endif()
  # Whole words only: "Emscripten" and "JavaScript" name no producer.
  file(STRINGS ${ROOT}/${file} lines
       REGEX "(^|[^A-Za-z])([Ss]cripts?|[Rr]eplay|[Ss]imulat|[Rr]ecord(ing|ed|er))")
  foreach(line IN LISTS lines)
    string(APPEND failures "${file}: ${line}\n")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "The window layer names who feeds it:\n${failures}")
endif()
