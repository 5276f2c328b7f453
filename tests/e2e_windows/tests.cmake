# Pictures of every window a player can open, drawn from the shipped layouts on the real
# backend under a virtual X server and gathered into one contact page, build/windows_contact.png,
# for a person to look over.
add_executable(e2e_window_shots ${CMAKE_CURRENT_LIST_DIR}/WindowShotsProgram.cpp)
target_link_libraries(e2e_window_shots PRIVATE vellmora_game brannox platform_sdl)

add_test(NAME e2e.WindowShots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_shots.sh $<TARGET_FILE:e2e_window_shots> ${CMAKE_BINARY_DIR}/run
          ${CMAKE_CURRENT_BINARY_DIR}/e2e-window-shots ${CMAKE_BINARY_DIR}/windows_contact.png
          ${BRANNOX_FONT_DIR}/DejaVuSans.ttf)
set_tests_properties(e2e.WindowShots PROPERTIES LABELS "e2e;gui" TIMEOUT 180)
