# The renderer's tests that need more than the area's test program: libpng for the test images,
# the read-back tests on the real backend under a virtual X server, and the image fuzz targets.

find_package(PNG REQUIRED)
if(TARGET test_render)
  target_link_libraries(test_render PRIVATE PNG::PNG)
endif()

# A frame drawn through OpenGL on Mesa's software rasteriser and read back pixel by pixel, each
# run under an X server of its own with a 16:9 screen (5:4 for the tall desktop).
add_executable(e2e_render_readback ${CMAKE_CURRENT_LIST_DIR}/ReadBackProgram.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../render/RenderTestImages.cpp)
target_include_directories(e2e_render_readback PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../render)
target_link_libraries(e2e_render_readback PRIVATE brannox platform_sdl PNG::PNG JPEG::JPEG)

# fullscreen-tall runs on a 5:4 screen.
foreach(mode window fullscreen fullscreen-tall)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/e2e-render-${mode})
  file(MAKE_DIRECTORY ${folder})
  set(screen 1280x720)
  if(mode STREQUAL "fullscreen-tall")
    set(screen 1280x1024)
  endif()
  add_test(NAME e2e.RenderReadBack.${mode}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-xserver.sh ${screen}
            env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
                LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0
            timeout 60 $<TARGET_FILE:e2e_render_readback> ${mode}
    WORKING_DIRECTORY ${folder})
  set_tests_properties(e2e.RenderReadBack.${mode} PROPERTIES LABELS "e2e;render" TIMEOUT 90)
endforeach()
