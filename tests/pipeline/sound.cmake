# The sound generator: recipe parsing, WAV files, and every recipe of content/audio rendered and measured.
tavrine_add_test(pipeline_sound_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sound/SoundFormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound/SoundContentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound/SoundMixerTest.cpp
  LIBS tavrine_sound_gen SDL2::SDL2 SDL2_mixer::SDL2_mixer)
# One test runs the built tool, another compares the built files with what it renders itself.
add_dependencies(pipeline_sound_test tavrine-sound tavrine_sounds)
