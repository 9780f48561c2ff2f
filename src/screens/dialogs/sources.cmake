# Settings, rating, exchanges, energy, income collection, VIP, version and maintenance dialogs.
target_sources(tavrine_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogScreenTypes.cpp
)
