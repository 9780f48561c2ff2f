# The include rules find what they are meant to: run them on a small tree with seeded breaks
# (direct, relative and angle-bracket includes of app/, a virus including the ship) and expect each
# to be named, and the allowed includes beside them not to be.
#
#   cmake -DRULES=<IncludeRules.cmake> -DSEEDED=<seeded/src> -P tests/layout/SeededRules.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SEEDED} -P "${RULES}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "The include rules passed a tree with seeded breaks:\n${report}")
endif()
set(expected
  "src/screens/Direct.cpp includes app/StateManager.h"
  "src/mining/Relative.cpp includes app/StateManager.h"
  "src/services/Angle.cpp includes app/StateManager.h"
  "src/entities/viruses/Tether.cpp includes aircraft/Aircraft.h")
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The include rules missed '${line}':\n${report}")
  endif()
endforeach()
foreach(allowed "includes services/GameFlow.h" "src/app/Spine.cpp")
  string(FIND "${report}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The include rules flagged an allowed include ('${allowed}'):\n${report}")
  endif()
endforeach()
message(STATUS "The include rules name every seeded break")
