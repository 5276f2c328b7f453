# The layout reader and the GUI controls under libFuzzer (brannox_fuzz_target comes from
# tests/fuzz/tests.cmake, which is included before this file). The window meets whole frames of
# input and drawing, so it needs most of the engine: every engine source and the test backend.
if(COMMAND brannox_fuzz_target)
  file(GLOB_RECURSE gui_fuzz_engine RELATIVE ${CMAKE_SOURCE_DIR}/engine/Source CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/engine/Source/*.cpp)
  file(GLOB gui_fuzz_platform RELATIVE ${CMAKE_SOURCE_DIR}/platform CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/platform/common/*.cpp ${CMAKE_SOURCE_DIR}/platform/test/*.cpp)
  brannox_fuzz_target(gui_layout
    SOURCE tests/fuzz_gui/GuiLayoutFuzz.cpp
    LABEL gui
    ENGINE_SOURCES ${gui_fuzz_engine}
    PLATFORM_SOURCES ${gui_fuzz_platform}
    LIBS -lpng -ljpeg -lvorbisfile -lvorbis -logg -lpthread
    RUNS 3000
    MAX_TIME 60)
endif()
