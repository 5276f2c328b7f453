# End-to-end tests: the real backend, each under a virtual X server of its own.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

add_executable(e2e_shell_program ${CMAKE_CURRENT_LIST_DIR}/ShellProgram.cpp)
target_link_libraries(e2e_shell_program PRIVATE brannox platform_sdl)

add_executable(e2e_xwindow ${CMAKE_CURRENT_LIST_DIR}/XWindowTool.cpp)
target_link_libraries(e2e_xwindow PRIVATE PkgConfig::X11)

# close: a close request from X; term: SIGTERM; input: a real click and the Escape key;
# typing: real key presses and the characters they type; fullscreen: a click scaled to the game area;
# switch: from window to full screen and back at run time;
# report: the failure-report box answered from the keyboard; report-headless: no display at all;
# no-display: without a display the program refuses SDL's drivers that show nothing.
foreach(mode close term input typing fullscreen switch report report-headless no-display)
  add_test(NAME e2e.ShellWindow.${mode}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/shell_window.sh ${mode} $<TARGET_FILE:e2e_shell_program>
            $<TARGET_FILE:e2e_xwindow> ${CMAKE_CURRENT_BINARY_DIR}/e2e-shell-${mode})
  set_tests_properties(e2e.ShellWindow.${mode} PROPERTIES LABELS e2e TIMEOUT 120)
endforeach()
# These drive the window with real X input and mode switches within timed waits; on a machine
# loaded by the rest of the suite (the sanitizer build above all) a wait could run out, so they
# run alone.
foreach(mode close term input typing fullscreen switch)
  set_tests_properties(e2e.ShellWindow.${mode} PROPERTIES RUN_SERIAL TRUE)
endforeach()
