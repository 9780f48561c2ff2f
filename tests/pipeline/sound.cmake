# The sound generator: recipe parsing, WAV files, and every recipe of content/audio rendered and measured.
tavrine_add_test(pipeline_sound_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sound/SoundFormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound/SoundContentTest.cpp
  LIBS tavrine_sound_gen)
# The command-line test runs the built tool.
add_dependencies(pipeline_sound_test tavrine-sound)
