# Fuzz targets of the two image paths of the textures, with the function of tests/fuzz. Their
# seeds are a few tiny images in tests/fuzz/corpus/jpeg_pair and tests/fuzz/corpus/image_decode.

if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(jpeg_pair
    SOURCE tests/fuzz_render/JpegPairFuzz.cpp
    LABEL render
    ENGINE_SOURCES Render/JpegImage.cpp File/FileData.cpp File/FileSysLocal.cpp File/FileSysManager.cpp
                   Util/StringUtil.cpp Util/EngineLog.cpp Util/ReportAssert.cpp Log/LogManager.cpp
    PLATFORM_SOURCES test/TestTime.cpp
    LIBS -ljpeg
    RUNS 5000
    MAX_TIME 30)
  brannox_fuzz_target(image_decode
    SOURCE tests/fuzz_render/ImageDecodeFuzz.cpp
    LABEL render
    PLATFORM_SOURCES common/ImageDecode.cpp
    LIBS -lpng -ljpeg -lz)
endif()
