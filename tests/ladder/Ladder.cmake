# The ladder check: includes point down the ladder of folders, never up.
#   platform <- game <- render <- play <- ui <- app
# Inside app/ the rooms have a ladder of their own:
#   app/texts <- app/forms <- app/script <- app/replay <- app/keep <- app/launch
#   <- app/main.cpp
# with the simulator (app/sim) on app/script and the manual page's program
# (app/manpage) on app/launch; app/texts, the languages from the catalogues,
# stands on platform/ alone.
# The pictures and glyphs built into the game (art/builtin) stand on a rung
# of their own beside game/: they include platform/ only, and render/ is the
# first to include them. The art program (art/src), which writes them, stands
# apart on platform/ and art/builtin; nothing of the game includes it. A test
# in tests/FOLDER stands on FOLDER's rung (tests/art on the art program's) and
# may include tests/support, which stands on platform's; a test of app/ may
# include the simulator (app/sim). No file outside the
# SDL backend and its tests includes an SDL header. Both forms of include
# count: "folder/file.h" and <folder/file.h>.
# Run as: cmake -DROOT=<source tree> -P Ladder.cmake
if(NOT ROOT)
  message(FATAL_ERROR "Ladder.cmake needs -DROOT=<source tree>")
endif()

# What each rung may include, itself among it.
set(below_platform platform)
set(below_game platform game)
set(below_art/builtin platform art/builtin)
set(below_render ${below_game} art/builtin render)
set(below_play ${below_render} play)
set(below_ui ${below_play} ui)
set(below_app/texts platform app/texts)
set(below_app/forms ${below_ui} app/texts app/forms)
set(below_app/script ${below_app/forms} app/script)
set(below_app/sim ${below_app/script} app/sim)
set(below_app/replay ${below_app/script} app/replay)
set(below_app/keep ${below_app/replay} app/keep)
set(below_app/launch ${below_app/keep} app/launch)
set(below_app/manpage ${below_app/launch} app/manpage)
set(below_app ${below_app/launch} app)
set(below_art/src platform art/builtin art/src)
set(below_support platform support)
set(rungs platform game art/builtin render play ui app/texts app/forms app/script app/sim app/replay
    app/keep app/launch app/manpage app art/src support)

# The rung a path names: its top folder, or for art/ the part of art.
function(rung_of path out)
  if(path MATCHES "^art/(builtin|src)/")
    set(${out} "art/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^app/(texts|forms|script|sim|replay|keep|launch|manpage)/")
    set(${out} "app/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^art/")
    set(${out} "art/src" PARENT_SCOPE)
  else()
    string(REGEX MATCH "^[^/]+" folder "${path}")
    set(${out} "${folder}" PARENT_SCOPE)
  endif()
endfunction()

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
  # The rung of the file: its own, or for a test the one of what it tests.
  string(REGEX REPLACE "^tests/" "" tested "${file}")
  rung_of("${tested}" rung)
  set(allowed ${below_${rung}})
  if(file MATCHES "^tests/")
    list(APPEND allowed support)
  endif()
  # The simulator is how the app's tests drive the game headless.
  if(file MATCHES "^tests/app/")
    list(APPEND allowed app/sim)
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    list(FIND rungs "${rung}" checked)
    if(NOT checked EQUAL -1 AND line MATCHES "#[ \t]*include[ \t]*[<\"]([a-z]+/[^>\"]*)[>\"]")
      rung_of("${CMAKE_MATCH_1}" target)
      list(FIND rungs "${target}" known)
      list(FIND allowed "${target}" permitted)
      if(NOT known EQUAL -1 AND permitted EQUAL -1)
        string(APPEND faults "\n  ${file}: ${line}  (${rung}/ may not include ${target}/)")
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
