# The renderer's tests that need more than the area's test program: libpng for the test images,
# the read-back tests on the real backend under a virtual X server, and the image fuzz targets.

find_package(PNG REQUIRED)
if(TARGET test_render)
  target_link_libraries(test_render PRIVATE PNG::PNG)
endif()

# A frame drawn through OpenGL on Mesa's software rasteriser and read back pixel by pixel, each
# run under an X server of its own with a 16:9 screen.
add_executable(e2e_render_readback ${CMAKE_CURRENT_LIST_DIR}/ReadBackProgram.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../render/RenderTestImages.cpp)
target_include_directories(e2e_render_readback PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../render)
target_link_libraries(e2e_render_readback PRIVATE brannox platform_sdl PNG::PNG JPEG::JPEG)

foreach(mode window fullscreen)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/e2e-render-${mode})
  file(MAKE_DIRECTORY ${folder})
  add_test(NAME e2e.RenderReadBack.${mode}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-xserver.sh 1280x720
            env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
                LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0
            timeout 60 $<TARGET_FILE:e2e_render_readback> ${mode}
    WORKING_DIRECTORY ${folder})
  set_tests_properties(e2e.RenderReadBack.${mode} PROPERTIES LABELS "e2e;render" TIMEOUT 90)
endforeach()
