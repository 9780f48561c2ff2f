# The daily sign-in, daily task and virus book screens.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DailyScreenTypes.cpp
)
