# The data files that the engine and the game read by name (fonts, sound lists, "config.cfg",
# layer files, the play field's sheets, the cursor, the medals) under libFuzzer (see
# tests/fuzz/tests.cmake for brannox_fuzz_target; everything it needs is in the fuzz core).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(data_files
    SOURCE tests/fuzz_game/DataFilesFuzz.cpp
    LABEL game
    RUNS 5000
    MAX_TIME 60)
endif()
