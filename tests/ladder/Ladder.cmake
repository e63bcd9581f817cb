# The ladder check: includes point down the ladder of folders, never up.
#   platform <- game <- render <- play <- ui <- app
# (art/ sits beside game/, above platform/). A file may include its own
# folder and the folders below it; a test in tests/FOLDER stands on FOLDER's
# rung and tests/support on platform's. No file outside the SDL backend and
# its tests includes an SDL header.
# Run as: cmake -DROOT=<source tree> -P Ladder.cmake
if(NOT ROOT)
  message(FATAL_ERROR "Ladder.cmake needs -DROOT=<source tree>")
endif()

set(rung_platform 0)
set(rung_game 1)
set(rung_art 1)
set(rung_render 2)
set(rung_play 3)
set(rung_ui 4)
set(rung_app 5)
set(rung_support 0)

file(GLOB_RECURSE files RELATIVE ${ROOT} LIST_DIRECTORIES false
     ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp
     ${ROOT}/art/*.h ${ROOT}/art/*.cpp ${ROOT}/render/*.h ${ROOT}/render/*.cpp
     ${ROOT}/play/*.h ${ROOT}/play/*.cpp ${ROOT}/ui/*.h ${ROOT}/ui/*.cpp
     ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()

set(faults "")
foreach(file ${files})
  # The rung of the file: its top folder, or for a test the folder it tests.
  string(REGEX REPLACE "^tests/" "" tested "${file}")
  string(REGEX MATCH "^[^/]+" folder "${tested}")
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(DEFINED rung_${folder} AND line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
      set(target ${CMAKE_MATCH_1})
      if(DEFINED rung_${target} AND rung_${target} GREATER rung_${folder})
        string(APPEND faults "\n  ${file}: ${line}  (${folder}/ may not include ${target}/)")
      endif()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]SDL" AND NOT file MATCHES "^(tests/)?platform/sdl/")
      string(APPEND faults "\n  ${file}: ${line}  (SDL belongs to platform/sdl/)")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that break the ladder:${faults}")
endif()
message(STATUS "${count} files keep the ladder")
