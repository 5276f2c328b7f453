# The sound tests make their Ogg Vorbis fixtures at run time with the encoder.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(TARGET test_sound)
  target_link_libraries(test_sound PRIVATE PkgConfig::VORBISENC)
endif()
