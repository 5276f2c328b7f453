# End to end: every location scene drawn through the real backend on the built data set, under a
# virtual X server, at its first step, a middle step and its finale. The pictures and one contact
# page (scenes_contact.png) stay in the test's folder under the build for a look.
find_package(PNG REQUIRED)
add_executable(e2e_scene_shots ${CMAKE_CURRENT_LIST_DIR}/SceneShots.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/../render/RenderTestImages.cpp)
target_include_directories(e2e_scene_shots PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../render)
target_link_libraries(e2e_scene_shots PRIVATE vellmora_game brannox platform_sdl PNG::PNG JPEG::JPEG)
# The program keeps the frame clock itself (see the head of SceneShots.cpp).
target_link_options(e2e_scene_shots PRIVATE "LINKER:--wrap=_ZN8platform23QueryPerformanceCounterEv"
                    "LINKER:--wrap=_ZN8platform25QueryPerformanceFrequencyEv")

add_test(NAME e2e.SceneShots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scene_shots.sh ${CMAKE_BINARY_DIR}/run
          $<TARGET_FILE:e2e_scene_shots> ${CMAKE_CURRENT_BINARY_DIR}/e2e-scenes)
set_tests_properties(e2e.SceneShots PROPERTIES LABELS "e2e;game" TIMEOUT 600)
