# The button sound tests make their Ogg Vorbis files at run time with the sound tests' encoder.
pkg_check_modules(GUI_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(TARGET test_gui)
  target_sources(test_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../sound/OggFixture.cpp)
  target_include_directories(test_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../sound)
  target_link_libraries(test_gui PRIVATE PkgConfig::GUI_VORBISENC)
endif()
