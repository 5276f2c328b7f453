# Robustness of the level reader: a fuzz target that loads any bytes as a level and plays it.
# With BRANNOX_FUZZ and clang it is a libFuzzer program of tests/fuzz (its seeds in
# tests/fuzz/corpus/level); otherwise a driver replays those seeds and a fixed set of generated
# inputs. Either way CTest runs it for a bounded number of inputs.
set(level_fuzz_dir ${CMAKE_CURRENT_LIST_DIR}/fuzz)
if(BRANNOX_FUZZ AND BRANNOX_FUZZ_CXX)
  brannox_fuzz_target(level
    SOURCE tests/game/fuzz/LevelFuzz.cpp
    LABEL game
    RUNS 5000
    MAX_TIME 120
    ARGS -max_len=1024 -len_control=0)
else()
  file(GLOB level_fuzz_seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/level/*)
  add_executable(fuzz_level ${level_fuzz_dir}/LevelFuzz.cpp ${level_fuzz_dir}/LevelFuzzReplay.cpp)
  target_link_libraries(fuzz_level PRIVATE vellmora_game brannox platform_test)
  add_test(NAME fuzz_level COMMAND fuzz_level -runs=1000 ${level_fuzz_seeds})
  # Failure reports of broken inputs write their file in the working folder.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_run)
  set_tests_properties(fuzz_level PROPERTIES LABELS game TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_run)
endif()

# The top panel's warning sound is made at run time with the sound tests' encoder.
pkg_check_modules(GAME_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(TARGET test_game)
  target_sources(test_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../sound/OggFixture.cpp)
  target_include_directories(test_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../sound)
  target_link_libraries(test_game PRIVATE PkgConfig::GAME_VORBISENC)
endif()
