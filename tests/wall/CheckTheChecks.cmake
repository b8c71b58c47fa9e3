# The wall's include check, run on small made-up trees: a clean tree passes, and each kind of
# fault, added to it alone, fails with the one line that names it.
# Usage: cmake -DCHECK=…/CheckIncludes.cmake -DWORK_DIR=… -P CheckTheChecks.cmake
cmake_minimum_required(VERSION 3.25)

# Engine: log, scene over log, render over scene. Game floors, lowest first: base over scene,
# actors over base, fight over actors and render; app/ and src/game.* on top.
set(engine_rules "log:;scene:log;render:scene")
set(floor_rules "base:scene;actors:base;fight:actors,render")
set(clean_tree
  src/platform/log/Log.h "#pragma once"
  src/platform/scene/Component.h "#include \"log/Log.h\""
  src/platform/scene/Component.cpp "#include \"scene/Component.h\"\n#include <vector>"
  src/platform/render/Window.h "#include <SDL2/SDL.h>\n#include \"scene/Component.h\""
  src/base/Events.h "#include \"scene/Component.h\"\n#include \"log/Log.h\""
  src/actors/Moves.h "#pragma once"
  src/actors/Fighter.h "#include \"base/Events.h\"\n#include \"actors/Moves.h\"\n#include <string>"
  src/fight/Manager.h "#include \"actors/Fighter.h\""
  src/fight/Manager.cpp "#include \"fight/Manager.h\"\n#include \"base/Events.h\"\n#include \"render/Window.h\""
  src/game.h "#pragma once"
  src/game.cpp "#include \"game.h\"\n#include \"fight/Manager.h\""
  app/Options.h "#pragma once"
  app/main.cpp "#include \"game.h\"\n#include \"Options.h\""
  tests/support/Arena.h "#include \"base/Events.h\""
  tests/base/EventsTest.cpp "#include <gtest/gtest.h>\n#include \"Arena.h\"")

set(failures)
# check_case(name floor-rules expected [path content]…): the clean tree with the files given
# added or replaced; expected is "pass", or a regex that the one fault found must match.
function(check_case name rules expected)
  set(dir ${WORK_DIR}/wall-fixtures/${name})
  file(REMOVE_RECURSE ${dir})
  set(files ${clean_tree} ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE ${dir}/${path} "${content}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} "-DRULES=${engine_rules}"
                          "-DGAME_RULES=${rules}" -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: expected to pass, failed:\n${out}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: expected the fault '${expected}', passed")
  elseif(NOT out MATCHES "wall: 1 fault found" OR NOT out MATCHES "${expected}")
    list(APPEND failures "${name}: expected the one fault '${expected}', got:\n${out}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

check_case(clean "${floor_rules}" pass)
check_case(old-layout-without-floors "" pass
  src/base/Up.cpp "#include \"fight/Manager.h\"")

# Project headers by their folder path only, everywhere.
check_case(relative-from-the-engine-into-the-game "${floor_rules}"
  "src/platform/scene/Sneak.cpp: the engine includes the game header src/base/Events.h by the relative path '\\.\\./\\.\\./base/Events.h'"
  src/platform/scene/Sneak.cpp "#include \"../../base/Events.h\"")
check_case(relative-even-without-floors "" "the engine includes the game header src/base/Events.h by the relative path"
  src/platform/scene/Sneak.cpp "#include \"../../base/Events.h\"")
check_case(dot-slash-beside-the-file "${floor_rules}" "'\\./Component.h' is a relative path"
  src/platform/scene/Dot.cpp "#include \"./Component.h\"")
check_case(dots-inside-a-path "${floor_rules}" "'actors/\\.\\./fight/Manager.h' is a relative path"
  src/actors/Walk.cpp "#include \"actors/../fight/Manager.h\"")
check_case(relative-between-test-folders "${floor_rules}"
  "tests/actors/FighterTest.cpp: '\\.\\./base/Helper.h' is a relative path"
  tests/base/Helper.h "#pragma once"
  tests/actors/FighterTest.cpp "#include \"../base/Helper.h\"")
check_case(engine-header-in-angle-brackets "${floor_rules}"
  "src/platform/render/Angle.cpp: <scene/Component.h> is a project header"
  src/platform/render/Angle.cpp "#include <scene/Component.h>")
check_case(game-header-in-angle-brackets-from-a-bench "${floor_rules}"
  "bench/FightBench.cpp: <fight/Manager.h> is a project header"
  bench/FightBench.cpp "#include <fight/Manager.h>")
check_case(test-support-in-angle-brackets "${floor_rules}" "<Arena.h> is a project header"
  tests/base/EventsTest.cpp "#include <Arena.h>")
check_case(bare-name-beside-the-file-in-a-floor "${floor_rules}"
  "src/actors/Bare.cpp: 'Moves.h' is not a header of src/platform/ or src/"
  src/actors/Bare.cpp "#include \"Moves.h\"")

# The engine: only the folders it uses, never the game.
check_case(engine-folder-includes-one-it-does-not-use "${floor_rules}"
  "src/platform/scene/Up.cpp: scene/ does not use render/"
  src/platform/scene/Up.cpp "#include \"render/Window.h\"")
check_case(engine-includes-the-game "${floor_rules}"
  "src/platform/render/Hud.cpp: the engine includes the game header 'base/Events.h'"
  src/platform/render/Hud.cpp "#include \"base/Events.h\"")
check_case(engine-includes-the-top-of-the-game "${floor_rules}"
  "the engine includes the game header 'game.h'"
  src/platform/render/Top.cpp "#include \"game.h\"")

# The floors: only their own, the ones below them that they use, and the engine folders they use.
check_case(lower-floor-includes-a-higher-one "${floor_rules}"
  "src/base/Up.cpp: the floor base/ does not use fight/ \\('fight/Manager.h'\\)"
  src/base/Up.cpp "#include \"fight/Manager.h\"")
check_case(floor-includes-a-higher-one-from-a-header "${floor_rules}"
  "src/actors/Fighter.h: the floor actors/ does not use fight/"
  src/actors/Fighter.h "#include \"base/Events.h\"\n#include \"fight/Manager.h\"")
check_case(floor-includes-an-engine-folder-it-does-not-use "${floor_rules}"
  "src/base/Draw.cpp: the floor base/ does not use the engine's render/"
  src/base/Draw.cpp "#include \"render/Window.h\"")
check_case(floor-includes-the-top-of-the-game "${floor_rules}"
  "src/actors/Root.cpp: the floor actors/ includes 'game.h', which lies in no floor"
  src/actors/Root.cpp "#include \"game.h\"")
check_case(game-folder-not-declared-as-a-floor "${floor_rules}"
  "src/menus/ is not declared as a floor of the game"
  src/menus/Menu.cpp "#include \"base/Events.h\"")
check_case(floor-declares-an-unknown-use "base:scene;actors:base,nowhere;fight:actors,render"
  "actors/ declares a use of 'nowhere', which is not declared")

# Outside libraries only where they are linked.
check_case(game-includes-sdl "${floor_rules}"
  "src/actors/Pad.cpp: game code may not include <SDL.h>"
  src/actors/Pad.cpp "#include <SDL.h>")
check_case(engine-folder-includes-a-library-it-does-not-link "${floor_rules}"
  "src/platform/scene/Clock.cpp: scene/ may not include <SDL2/SDL.h>"
  src/platform/scene/Clock.cpp "#include <SDL2/SDL.h>")

if(failures)
  foreach(failure ${failures})
    message(NOTICE "${failure}")
  endforeach()
  message(FATAL_ERROR "wall: the include check misses or invents faults")
endif()
message(STATUS "wall: the include check finds each fault of the fixtures, and only it")
