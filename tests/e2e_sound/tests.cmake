# The real sound backend on SDL's headless drivers, one CTest entry per driver, each bounded.
pkg_check_modules(E2E_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_executable(e2e_sound ${CMAKE_CURRENT_LIST_DIR}/SdlSoundCheck.cpp ${CMAKE_SOURCE_DIR}/tests/sound/OggFixture.cpp)
target_link_libraries(e2e_sound PRIVATE brannox platform_sdl PkgConfig::E2E_VORBISENC GTest::gtest_main)

set(e2e_sound_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e-sound)
file(MAKE_DIRECTORY ${e2e_sound_dir})

function(e2e_sound_case name)
  add_test(NAME e2e.SdlSound.${name}
    COMMAND e2e_sound --gtest_filter=SdlSound.${name}
    WORKING_DIRECTORY ${e2e_sound_dir})
  set_tests_properties(e2e.SdlSound.${name} PROPERTIES LABELS "sound;e2e" TIMEOUT 60 ENVIRONMENT "${ARGN}")
endfunction()

e2e_sound_case(DiskDriverReceivesTheMixedSamples SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${e2e_sound_dir}/mixed.raw)
e2e_sound_case(DummyDriverRunsTheStreamThread SDL_AUDIODRIVER=dummy)
e2e_sound_case(WithoutADriverTheManagerStaysSilent SDL_AUDIODRIVER=no_such_driver)
