# Pictures of the location scenes drawn from the built data set through OpenGL on Mesa's software
# rasteriser under a virtual X server: each location at its first step, a middle step and its
# finale, kept in the test's folder for looking at.
find_package(PNG REQUIRED)
add_executable(e2e_scene_pictures ${CMAKE_CURRENT_LIST_DIR}/ScenePictures.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/../render/RenderTestImages.cpp)
target_include_directories(e2e_scene_pictures PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../render)
target_link_libraries(e2e_scene_pictures PRIVATE vellmora_game brannox platform_sdl PNG::PNG JPEG::JPEG)

# location | name | step:seconds ...
set(scene_pictures "3|statue|0:3,4:4,8:5,10:6")
foreach(entry ${scene_pictures})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 location)
  list(GET parts 1 name)
  list(GET parts 2 steps)
  string(REPLACE "," ";" steps "${steps}")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/e2e-scene-${name})
  file(MAKE_DIRECTORY ${folder})
  add_test(NAME e2e.ScenePictures.${name}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-xserver.sh 1024x768
            env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
            timeout 120 $<TARGET_FILE:e2e_scene_pictures> ${CMAKE_BINARY_DIR}/run ${location} ${name} ${steps}
    WORKING_DIRECTORY ${folder})
  set_tests_properties(e2e.ScenePictures.${name} PROPERTIES LABELS "e2e;game" TIMEOUT 180)
endforeach()
