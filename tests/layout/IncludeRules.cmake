# Which folder of the game's sources may include which. The world below the application (battle,
# entities, aircraft, data, ui, screens, mining, ...) never includes app/: what it shares lives in
# services/. Every broken rule is listed, and the script fails.
#
#   cmake -DSOURCE_DIR=<repo>/src -P tests/layout/IncludeRules.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR (the sources' src folder) is not a folder: '${SOURCE_DIR}'")
endif()

file(GLOB folders RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(all_folders "")
foreach(f IN LISTS folders)
  if(IS_DIRECTORY "${SOURCE_DIR}/${f}")
    list(APPEND all_folders "${f}")
  endif()
endforeach()

list(JOIN all_folders "|" joined)
# An include of one of the game's own folders (system and library headers are not ruled).
set(any_subsystem "^(${joined})/")

set(violations "")

# forbid(<folders> <regex of include paths they may not use> <why> [ALLOW <regex of exceptions>])
# An include is matched by its path from src/: a relative one ("../app/X.h", "X.h" beside the file)
# is first resolved against the including file's folder.
function(forbid folders pattern why)
  cmake_parse_arguments(F "" "ALLOW" "" ${ARGN})
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp"
         "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.inl" "${SOURCE_DIR}/${folder}/*.cmake")
    foreach(file IN LISTS files)
      get_filename_component(dir "${file}" DIRECTORY)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" path "${line}")
        if(EXISTS "${dir}/${path}" AND NOT IS_DIRECTORY "${dir}/${path}")
          get_filename_component(abs "${dir}/${path}" ABSOLUTE)
          file(RELATIVE_PATH path "${SOURCE_DIR}" "${abs}")
        endif()
        if(path MATCHES "${pattern}" AND NOT (F_ALLOW AND path MATCHES "${F_ALLOW}"))
          file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
          list(APPEND violations "src/${rel} includes ${path}: ${why}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

set(below_app ${all_folders})
list(REMOVE_ITEM below_app app)
forbid("${below_app}" "^app/"
  "only the application spine includes app/ (game-wide services belong in services/)")

set(below_screens ${below_app})
list(REMOVE_ITEM below_screens screens)
forbid("${below_screens}" "^screens/" "screens sit just below the application, nothing else includes them")

forbid(engine "${any_subsystem}" "the platform layer includes no subsystem" ALLOW "^engine/")
forbid(tables "${any_subsystem}" "tables build on the engine alone" ALLOW "^(tables|engine)/")
forbid(data "${any_subsystem}" "player data builds on tables, services and the engine"
  ALLOW "^(data|tables|services|engine)/")
forbid(services "^(app|screens|ui|mining|ads|shop|aircraft|entities|battle)/"
  "services sit below the battle, the ship and the screens"
  ALLOW "^battle/GameMode(Manager)?\\.h$")
forbid(entities "^aircraft/" "viruses reach the ship through services/ShipLink.h")

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "${count} include(s) break the layout rules:\n  ${text}")
endif()
message(STATUS "Include rules hold in ${SOURCE_DIR}")
