# The particle file reader, the emitters and the motion paths under libFuzzer (see
# tests/fuzz/tests.cmake for brannox_fuzz_target; that file is included before this one, and the
# engine and the game are linked whole).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(particle_file
    SOURCE tests/fuzz_particle/ParticleFileFuzz.cpp
    LABEL particle
    RUNS 4000)
endif()
