# The reward lottery: the bonus reel and the energy drawer.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LotteryScreenTypes.cpp
)
