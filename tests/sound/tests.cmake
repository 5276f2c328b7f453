# The sound tests make their Ogg Vorbis fixtures at run time with the encoder.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(TARGET test_sound)
  target_link_libraries(test_sound PRIVATE PkgConfig::VORBISENC)
endif()

# The sound tests once more under ThreadSanitizer: the stream thread, the main thread and the
# mixer share the streamed sounds. The sound code and what it uses are built again for it here;
# TSan cannot share a process with the AddressSanitizer build, which skips this.
if(NOT BRANNOX_SANITIZE AND TARGET test_sound)
  set(root ${CMAKE_SOURCE_DIR})
  # Only what the sound code uses, named one by one, so that other areas' new files stay out.
  file(GLOB tsan_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/*.cpp
    ${root}/engine/Source/Sound/*.cpp)
  # The application test needs the whole engine.
  list(FILTER tsan_sources EXCLUDE REGEX "ApplicationSoundTest")
  foreach(src
      tests/support/TestMain.cpp tests/support/TestFiles.cpp
      engine/Source/File/FileData.cpp engine/Source/File/FileSysLocal.cpp engine/Source/File/FileSysManager.cpp
      engine/Source/Script/LuaScript.cpp engine/Source/Script/LuaObject.cpp engine/Source/Script/LuaStackGuard.cpp
      engine/Source/Log/LogManager.cpp engine/Source/Log/LogDialog.cpp engine/Source/App/TimerManager.cpp
      engine/Source/Util/ReportAssert.cpp engine/Source/Util/StringUtil.cpp engine/Source/Util/EngineLog.cpp
      engine/Source/Util/DataFault.cpp
      platform/common/AudioMixer.cpp platform/common/Random.cpp
      platform/test/TestAudio.cpp platform/test/TestReport.cpp platform/test/TestTime.cpp
      platform/test/TestDialog.cpp)
    list(APPEND tsan_sources ${root}/${src})
  endforeach()
  add_executable(test_sound_tsan ${tsan_sources})
  target_include_directories(test_sound_tsan PRIVATE
    ${root}/engine/Source ${root}/platform/include ${root}/platform/test ${root}/tests/support)
  target_compile_definitions(test_sound_tsan PRIVATE
    BRANNOX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRANNOX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BRANNOX_TEST_DATA_DIR="${root}/tests/data")
  target_compile_options(test_sound_tsan PRIVATE -fsanitize=thread -fno-omit-frame-pointer -O1 -g)
  target_link_options(test_sound_tsan PRIVATE -fsanitize=thread)
  target_link_libraries(test_sound_tsan PRIVATE
    PkgConfig::VORBISENC PkgConfig::VORBISFILE PkgConfig::LUA51 GTest::gtest GTest::gmock Threads::Threads)
  gtest_discover_tests(test_sound_tsan
    TEST_PREFIX "tsan."
    PROPERTIES LABELS sound TIMEOUT 300 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
    DISCOVERY_TIMEOUT 60)
endif()

# The Ogg reader under libFuzzer: damaged, cut and made-up files (see tests/fuzz/tests.cmake).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(ogg_reader
    SOURCE tests/sound/fuzz/OggReaderFuzz.cpp
    LABEL sound
    ENGINE_SOURCES Sound/OggReader.cpp Sound/SoundReader.cpp
                   File/FileData.cpp File/FileSysLocal.cpp File/FileSysManager.cpp
                   Util/StringUtil.cpp Util/EngineLog.cpp Util/ReportAssert.cpp Log/LogManager.cpp
    # The fixture maker lies under tests/sound; the paths are taken from platform/.
    PLATFORM_SOURCES test/TestTime.cpp ../tests/sound/OggFixture.cpp
    LIBS -lvorbisenc -lvorbisfile -lvorbis -logg
    RUNS 20000
    MAX_TIME 60)
endif()
