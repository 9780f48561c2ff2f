# The daily sign-in, daily task and virus book screens.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BookView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookVirusItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookVirusView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyScreenTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailySignItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailySignView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyTaskItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyTaskView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirusData.cpp
)
