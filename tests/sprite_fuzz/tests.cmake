# The sprite, animation and mesh description readers under libFuzzer (see tests/fuzz/tests.cmake
# for brannox_fuzz_target; that file is included before this one).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(sprite_description
    SOURCE tests/sprite_fuzz/SpriteDescriptionFuzz.cpp
    LABEL render
    RUNS 5000)
endif()
