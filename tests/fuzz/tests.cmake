# libFuzzer targets. They are built with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) beside the main build, whatever compiler that uses, and each one
# is a CTest entry that runs a bounded number of inputs from its seed corpus.
#
# Use, from any tests/<folder>/tests.cmake:
#
#   brannox_fuzz_target(<name>
#     SOURCE <the fuzz source, relative to the repository root>
#     LABEL <area>                                     # e.g. script, render, gui, particle
#     PLATFORM_SOURCES <further .cpp files, relative to platform/>  # only those outside the
#                                                      # fuzz core below (e.g. ../tests/x/Fixture.cpp)
#     LIBS <extra link flags>                          # Lua 5.1 is always linked
#     RUNS <inputs per run>                            # default 20000
#     MAX_TIME <seconds>                               # default 60
#     ARGS <further libFuzzer options>)                # e.g. -max_len=1024
#
# The source defines LLVMFuzzerTestOneInput and may include engine, platform and test-backend
# headers. The seeds are the files of tests/fuzz/corpus/<name>/, and tests/fuzz/<name>.dict,
# when there is one, is the libFuzzer dictionary. The run reads them and writes
# what it finds (new inputs, crash files, "Assert.txt") only under the build folder.
# The targets are built when BRANNOX_FUZZ is ON and clang++ is found; otherwise this adds
# nothing and says so.

find_program(BRANNOX_FUZZ_CXX NAMES clang++ clang++-14)

if(NOT BRANNOX_FUZZ)
  message(STATUS "Fuzz targets off (configure with -DBRANNOX_FUZZ=ON to build them)")
elseif(NOT BRANNOX_FUZZ_CXX)
  message(STATUS "Fuzz targets off: clang++ not found")
endif()

# Every engine, game, platform/common and platform/test source is compiled once for all fuzz
# targets into one archive ("the fuzz core"); a target adds only its own source and whatever
# PLATFORM_SOURCES lie outside the core (e.g. a test fixture maker). ENGINE_SOURCES are in the
# core already and need not be listed.
set(BRANNOX_FUZZ_FLAGS -std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=
    -I${CMAKE_SOURCE_DIR}/engine/Source -I${CMAKE_SOURCE_DIR}/game/Source -I${CMAKE_SOURCE_DIR}/platform/include
    -I${CMAKE_SOURCE_DIR}/platform/test -I${CMAKE_SOURCE_DIR}/tests/support ${LUA51_CFLAGS})
set(BRANNOX_FUZZ_LINK_LIBS ${LUA51_LDFLAGS} -lvorbisfile -lvorbis -logg -lpng -ljpeg -lz -lpthread)

# Compiles one source for fuzzing; the object's path is returned in out_var.
function(brannox_fuzz_compile src objdir out_var)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
  string(REPLACE "/" "_" obj ${rel})
  string(REPLACE ".." "up" obj ${obj})
  set(obj ${objdir}/${obj}.o)
  add_custom_command(OUTPUT ${obj}
    COMMAND ${BRANNOX_FUZZ_CXX} ${BRANNOX_FUZZ_FLAGS} -MD -MF ${obj}.d -c ${src} -o ${obj}
    DEPENDS ${src}
    DEPFILE ${obj}.d
    COMMENT "Compiling ${rel} for fuzzing"
    VERBATIM)
  set(${out_var} ${obj} PARENT_SCOPE)
endfunction()

if(BRANNOX_FUZZ AND BRANNOX_FUZZ_CXX)
  file(GLOB_RECURSE BRANNOX_FUZZ_CORE_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/engine/Source/*.cpp ${CMAKE_SOURCE_DIR}/game/Source/*.cpp
       ${CMAKE_SOURCE_DIR}/platform/common/*.cpp ${CMAKE_SOURCE_DIR}/platform/posix/*.cpp
       ${CMAKE_SOURCE_DIR}/platform/test/*.cpp)
  list(FILTER BRANNOX_FUZZ_CORE_SOURCES EXCLUDE REGEX ".*/game/Source/Main\\.cpp$")
  set(BRANNOX_FUZZ_CORE ${CMAKE_BINARY_DIR}/fuzz/core/libfuzzcore.a)
  # The archive's rule lives in a folder of its own: a rule in this folder would be copied into
  # every fuzz target that depends on the archive, and parallel builds would write it at once.
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/core ${CMAKE_BINARY_DIR}/fuzz/core-build)
endif()

function(brannox_fuzz_target name)
  if(NOT BRANNOX_FUZZ OR NOT BRANNOX_FUZZ_CXX)
    return()
  endif()
  cmake_parse_arguments(FUZZ "" "SOURCE;LABEL;RUNS;MAX_TIME" "ENGINE_SOURCES;PLATFORM_SOURCES;LIBS;ARGS" ${ARGN})
  if(NOT FUZZ_RUNS)
    set(FUZZ_RUNS 20000)
  endif()
  if(NOT FUZZ_MAX_TIME)
    set(FUZZ_MAX_TIME 60)
  endif()

  set(root ${CMAKE_SOURCE_DIR})
  set(out ${CMAKE_BINARY_DIR}/fuzz/${name})
  set(sources ${root}/${FUZZ_SOURCE})
  foreach(src ${FUZZ_PLATFORM_SOURCES})
    get_filename_component(abs ${root}/platform/${src} ABSOLUTE)
    if(NOT abs IN_LIST BRANNOX_FUZZ_CORE_SOURCES)
      list(APPEND sources ${abs})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sources)

  file(MAKE_DIRECTORY ${out}/obj)
  set(objects "")
  foreach(src ${sources})
    brannox_fuzz_compile(${src} ${out}/obj obj)
    list(APPEND objects ${obj})
  endforeach()

  set(binary ${out}/fuzz_${name})
  add_custom_command(OUTPUT ${binary}
    COMMAND ${BRANNOX_FUZZ_CXX} -fsanitize=fuzzer,address,undefined ${objects} ${BRANNOX_FUZZ_CORE} -o ${binary}
            ${FUZZ_LIBS} ${BRANNOX_FUZZ_LINK_LIBS}
    DEPENDS ${objects} ${BRANNOX_FUZZ_CORE}
    COMMENT "Linking fuzz target ${name}"
    VERBATIM)
  add_custom_target(fuzz_${name} ALL DEPENDS ${binary})
  add_dependencies(fuzz_${name} fuzz_core)

  set(dict "")
  if(EXISTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.dict)
    set(dict -dict=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.dict)
  endif()

  # New inputs go to a corpus folder of the build; the seeds are only read.
  file(MAKE_DIRECTORY ${out}/found ${out}/work)
  add_test(NAME fuzz_${name}
    COMMAND ${binary} -runs=${FUZZ_RUNS} -max_total_time=${FUZZ_MAX_TIME} -seed=1 -timeout=10
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${out}/ ${dict} ${FUZZ_ARGS}
            ${out}/found ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corpus/${name}
    WORKING_DIRECTORY ${out}/work)
  math(EXPR timeout "${FUZZ_MAX_TIME} * 2 + 60")
  set_tests_properties(fuzz_${name} PROPERTIES LABELS "${FUZZ_LABEL};fuzz" TIMEOUT ${timeout})
endfunction()

brannox_fuzz_target(lua_script
  SOURCE tests/fuzz/LuaScriptFuzz.cpp
  LABEL script
  ENGINE_SOURCES Script/LuaScript.cpp Script/LuaObject.cpp Script/LuaStackGuard.cpp
                 File/FileData.cpp File/FileSysLocal.cpp File/FileSysManager.cpp
                 Util/StringUtil.cpp Util/EngineLog.cpp Util/ReportAssert.cpp Log/LogManager.cpp
  PLATFORM_SOURCES test/TestTime.cpp)
