# Robustness of the level reader: a fuzz target that loads any bytes as a level and plays it.
# With BRANNOX_FUZZ and clang it is a libFuzzer program; otherwise a driver replays a fixed set
# of generated inputs. Either way CTest runs it for a bounded number of inputs.
set(level_fuzz_dir ${CMAKE_CURRENT_LIST_DIR}/fuzz)
if(BRANNOX_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # The game's sources are built into the target so libFuzzer sees their coverage.
  file(GLOB level_fuzz_game CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/Source/*.cpp)
  list(FILTER level_fuzz_game EXCLUDE REGEX ".*/Main\\.cpp$")
  add_executable(fuzz_level ${level_fuzz_dir}/LevelFuzz.cpp ${level_fuzz_game})
  target_include_directories(fuzz_level PRIVATE ${CMAKE_SOURCE_DIR}/game/Source)
  target_compile_options(fuzz_level PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_level PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_level PRIVATE brannox platform_test)
  add_test(NAME fuzz_level COMMAND fuzz_level -runs=5000 -max_total_time=120 -seed=1 -max_len=1024 -len_control=0)
else()
  add_executable(fuzz_level ${level_fuzz_dir}/LevelFuzz.cpp ${level_fuzz_dir}/LevelFuzzReplay.cpp)
  target_link_libraries(fuzz_level PRIVATE vellmora_game brannox platform_test)
  add_test(NAME fuzz_level COMMAND fuzz_level -runs=1000)
endif()
# Failure reports of broken inputs write their file in the working folder.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_run)
set_tests_properties(fuzz_level PROPERTIES LABELS game TIMEOUT 300
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_run)

# The top panel's warning sound is made at run time with the sound tests' encoder.
pkg_check_modules(GAME_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(TARGET test_game)
  target_sources(test_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../sound/OggFixture.cpp)
  target_include_directories(test_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../sound)
  target_link_libraries(test_game PRIVATE PkgConfig::GAME_VORBISENC)
endif()
