# The game's program carries only what it runs: no part of the headless
# backend, which serves the simulator and the tests.
# Run as: cmake -DGAME=<program> -DNM=<nm> -P GameLinks.cmake
if(NOT GAME OR NOT NM)
  message(FATAL_ERROR "GameLinks.cmake needs -DGAME=<program> -DNM=<nm>")
endif()
execute_process(COMMAND ${NM} -C ${GAME} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${GAME}")
endif()
string(REGEX MATCHALL "[^\n]*(HeadlessBackend|HeadlessClock)[^\n]*" found "${symbols}")
if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${GAME} links the headless backend:\n${lines}")
endif()
