# libFuzzer targets. They are ordinary programs of the fuzz tree (`cmake --preset fuzz`: clang,
# BRANNOX_FUZZ=ON), where every target is built with libFuzzer's coverage hooks, AddressSanitizer
# and UndefinedBehaviorSanitizer; each fuzz target is a CTest entry (labels fuzz and its area)
# that runs a bounded number of inputs from its seed corpus. Other trees do not build them.
#
# Use, from any tests/<folder>/tests.cmake:
#
#   brannox_fuzz_target(<name>
#     SOURCE <the fuzz source, relative to the repository root>
#     LABEL <area>                                     # e.g. script, render, gui, particle
#     PLATFORM_SOURCES <further .cpp files, relative to platform/>  # only those outside the
#                                                      # platform libraries (e.g. ../tests/x/Fixture.cpp)
#     LIBS <extra libraries or link flags>             # the engine, the game and the test
#                                                      # backend are always linked
#     RUNS <inputs per run>                            # default 20000
#     MAX_TIME <seconds>                               # default 60
#     ARGS <further libFuzzer options>)                # e.g. -max_len=1024
#
# The source defines LLVMFuzzerTestOneInput and may include engine, game, platform, test-backend
# and tests/support headers. The seeds are the files of tests/fuzz/corpus/<name>/, and
# tests/fuzz/<name>.dict, when there is one, is the libFuzzer dictionary. The program is
# build-fuzz/fuzz/<name>/fuzz_<name>; the run reads the seeds and writes what it finds (new
# inputs, crash files, "Assert.txt") only under that folder. `cmake --build --preset fuzz` builds
# every fuzz target (the target fuzz_targets).

if(BRANNOX_FUZZ)
  add_custom_target(fuzz_targets)
else()
  message(STATUS "Fuzz targets off (they are built in the fuzz tree: cmake --preset fuzz)")
endif()

function(brannox_fuzz_target name)
  if(NOT BRANNOX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(FUZZ "" "SOURCE;LABEL;RUNS;MAX_TIME" "PLATFORM_SOURCES;LIBS;ARGS" ${ARGN})
  if(FUZZ_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "brannox_fuzz_target(${name}): unknown arguments ${FUZZ_UNPARSED_ARGUMENTS} "
            "(the whole engine is linked: ENGINE_SOURCES is not needed)")
  endif()
  if(NOT FUZZ_RUNS)
    set(FUZZ_RUNS 20000)
  endif()
  if(NOT FUZZ_MAX_TIME)
    set(FUZZ_MAX_TIME 60)
  endif()

  set(root ${CMAKE_SOURCE_DIR})
  set(out ${CMAKE_BINARY_DIR}/fuzz/${name})
  set(sources ${root}/${FUZZ_SOURCE})
  # Sources under platform/ are in the platform libraries already.
  foreach(src ${FUZZ_PLATFORM_SOURCES})
    get_filename_component(abs ${root}/platform/${src} ABSOLUTE)
    if(NOT abs MATCHES "^${root}/platform/")
      list(APPEND sources ${abs})
    endif()
  endforeach()

  add_executable(fuzz_${name} ${sources})
  target_include_directories(fuzz_${name} PRIVATE ${root}/tests/support)
  target_link_libraries(fuzz_${name} PRIVATE vellmora_game brannox platform_test ${FUZZ_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
  add_dependencies(fuzz_targets fuzz_${name})

  set(dict "")
  if(EXISTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.dict)
    set(dict -dict=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.dict)
  endif()

  # New inputs go to a corpus folder of the build; the seeds are only read.
  file(MAKE_DIRECTORY ${out}/found ${out}/work)
  add_test(NAME fuzz_${name}
    COMMAND fuzz_${name} -runs=${FUZZ_RUNS} -max_total_time=${FUZZ_MAX_TIME} -seed=1 -timeout=10
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${out}/ ${dict} ${FUZZ_ARGS}
            ${out}/found ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corpus/${name}
    WORKING_DIRECTORY ${out}/work)
  math(EXPR timeout "${FUZZ_MAX_TIME} * 2 + 60")
  set_tests_properties(fuzz_${name} PROPERTIES LABELS "${FUZZ_LABEL};fuzz" TIMEOUT ${timeout})
endfunction()

brannox_fuzz_target(lua_script
  SOURCE tests/fuzz/LuaScriptFuzz.cpp
  LABEL script)
