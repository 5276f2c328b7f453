# The layout reader and the GUI controls under libFuzzer (brannox_fuzz_target comes from
# tests/fuzz/tests.cmake, which is included before this file). The window meets whole frames of
# input and drawing; the engine and the game are linked whole.
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(gui_layout
    SOURCE tests/fuzz_gui/GuiLayoutFuzz.cpp
    LABEL gui
    RUNS 3000
    MAX_TIME 60)
endif()
