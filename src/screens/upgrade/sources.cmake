# The aircraft, weapon and coin upgrade screens and the skin list.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AircraftUpgradeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinLevelPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradePreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeScreenTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeViewBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponLevelPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponUpgradeView.cpp
)
