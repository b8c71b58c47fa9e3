# The engine's include path reaches engine headers and no game header: the same one-line file
# compiles with an engine header and fails, naming the header, with a game one.
# Usage: cmake -DCXX=… -DSOURCE_DIR=… -DWORK_DIR=… -P ProbeIncludePath.cmake
cmake_minimum_required(VERSION 3.25)

function(probe header out_result out_text)
  set(file ${WORK_DIR}/wall_probe.cpp)
  file(WRITE ${file} "#include \"${header}\"\n")
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -DGLM_FORCE_RADIANS -DGLM_ENABLE_EXPERIMENTAL
            -DBB_CONTENT_DIR="" -I${SOURCE_DIR}/src/platform ${file}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

probe("scene/GameObject.h" result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "an engine header does not compile on the engine's include path:\n${text}")
endif()
probe("core/PlayerCombat.h" result text)
if(result EQUAL 0)
  message(FATAL_ERROR "a game header compiles on the engine's include path")
endif()
if(NOT text MATCHES "core/PlayerCombat.h: No such file")
  message(FATAL_ERROR "the game header failed for another reason:\n${text}")
endif()
message(STATUS "wall: the engine's include path does not reach the game")
