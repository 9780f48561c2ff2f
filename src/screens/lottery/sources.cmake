# The reward lottery: the bonus reel and the energy drawer.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DrawBenchView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawRewardView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Drawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LotteryScreenTypes.cpp
)
