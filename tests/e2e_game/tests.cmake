# End to end: the built game started from its run folder under a virtual X server, clicked
# through the splash and closed by a close request from X.
add_test(NAME e2e.GameRun
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/game_run.sh ${CMAKE_BINARY_DIR}/run $<TARGET_FILE:e2e_xwindow>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e-game-run)
set_tests_properties(e2e.GameRun PROPERTIES LABELS "e2e;game" TIMEOUT 200)
