# End to end: a button of a small GUI program clicked once with a real X event under a virtual
# X server; the program must see exactly one click message.
add_executable(e2e_gui_click ${CMAKE_CURRENT_LIST_DIR}/GuiClickProgram.cpp)
target_link_libraries(e2e_gui_click PRIVATE brannox platform_sdl)

add_test(NAME e2e.GuiClick
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/gui_click.sh $<TARGET_FILE:e2e_gui_click>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e-gui-click)
# Alone: under the sanitizers, the leak checker stopping the driver's threads at exit has failed
# once on a machine loaded by the rest of the suite.
set_tests_properties(e2e.GuiClick PROPERTIES LABELS "e2e;gui" TIMEOUT 120 RUN_SERIAL TRUE)
