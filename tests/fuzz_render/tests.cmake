# Fuzz targets of the two image paths of the textures, with the function of tests/fuzz. Their
# seeds are a few tiny images in tests/fuzz/corpus/jpeg_pair and tests/fuzz/corpus/image_decode.

if(COMMAND brannox_fuzz_target)
  # Large headers make the decoder allocate up to its size limit: fewer, slower runs.
  brannox_fuzz_target(jpeg_pair
    SOURCE tests/fuzz_render/JpegPairFuzz.cpp
    LABEL render
    RUNS 5000
    MAX_TIME 30)
  brannox_fuzz_target(image_decode
    SOURCE tests/fuzz_render/ImageDecodeFuzz.cpp
    LABEL render)
endif()
