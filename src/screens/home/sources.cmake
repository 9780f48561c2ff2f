# The main screen, its top bar, the toast, the small dialogs and the tutorial overlay.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChoiceView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinIncomePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoldOnView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HollowOutMask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeScreenTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToastView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialView.cpp
)
# The flying coins of the idle-income collection and the ship's weapon slot.
target_link_libraries(tavrine_screens PUBLIC tavrine_aircraft tavrine_data)
