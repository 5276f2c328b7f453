# The renderer's tests that need more than the area's test program: libpng for the test images,
# the read-back tests on the real backend under a virtual X server, and the image fuzz targets.

find_package(PNG REQUIRED)
if(TARGET test_render)
  target_link_libraries(test_render PRIVATE PNG::PNG)
endif()
