# The aircraft, weapon and coin upgrade screens and the skin list.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeScreenTypes.cpp
)
