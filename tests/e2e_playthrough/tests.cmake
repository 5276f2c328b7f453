# End to end: the game played as a person plays it, under a virtual X server of its own, with
# real X input and clicks chosen from the pixels of the field.
if(NOT TARGET PkgConfig::X11)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
add_executable(e2e_fieldlook ${CMAKE_CURRENT_LIST_DIR}/FieldLook.cpp)
target_link_libraries(e2e_fieldlook PRIVATE PkgConfig::X11)

# The first level won by clicks chosen from the field's pixels, the second continued after a
# restart; the screenshots of every stage and their contact page stay in the test's folder.
add_test(NAME e2e.PlayThrough
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/play_through.sh ${CMAKE_BINARY_DIR}/run $<TARGET_FILE:e2e_xwindow>
          $<TARGET_FILE:e2e_fieldlook> ${CMAKE_CURRENT_BINARY_DIR}/e2e-play-through)
# Real-time waits and a clock that runs while the player looks: it runs alone.
set_tests_properties(e2e.PlayThrough PROPERTIES LABELS "e2e;game" TIMEOUT 360 RUN_SERIAL TRUE)
