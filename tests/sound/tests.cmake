# The sound tests make their Ogg Vorbis fixtures at run time with the encoder.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(TARGET test_sound)
  target_link_libraries(test_sound PRIVATE PkgConfig::VORBISENC)
endif()

# The stream thread, the main thread and the mixer share the streamed sounds: the tsan tree
# (`cmake --preset tsan`, BRANNOX_TSAN=ON) builds these tests under ThreadSanitizer.

# The Ogg reader under libFuzzer: damaged, cut and made-up files (see tests/fuzz/tests.cmake).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(ogg_reader
    SOURCE tests/sound/fuzz/OggReaderFuzz.cpp
    LABEL sound
    # The fixture maker lies under tests/sound; the paths are taken from platform/.
    PLATFORM_SOURCES ../tests/sound/OggFixture.cpp
    LIBS PkgConfig::VORBISENC
    RUNS 20000
    MAX_TIME 60)
endif()
