# The battle screen, its end and revival screens and the resource-gain effect.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleScreenTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuffPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameEndView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLevelPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLevelPanelItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLoadingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameReviveView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResAddEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResAddView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBuffItem.cpp
)
# The touch area, the backdrop and the end sequence steer the ship and launch its coins.
target_link_libraries(tavrine_screens PUBLIC tavrine_aircraft)
