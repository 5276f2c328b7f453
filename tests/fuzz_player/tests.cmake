# The player files under libFuzzer: any bytes read, written back and read again (see
# tests/fuzz/tests.cmake for brannox_fuzz_target).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(player_files
    SOURCE tests/fuzz_player/PlayerFilesFuzz.cpp
    LABEL game
    RUNS 5000)
endif()
