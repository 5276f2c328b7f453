# The real backend's user folders, read from the process environment.
add_executable(e2e_folders ${CMAKE_CURRENT_LIST_DIR}/SdlFoldersCheck.cpp)
target_link_libraries(e2e_folders PRIVATE platform_sdl GTest::gtest_main)
gtest_discover_tests(e2e_folders TEST_LIST e2e_folders_tests DISCOVERY_TIMEOUT 60)
# The discovered tests carry two labels. A list given to gtest_discover_tests's PROPERTIES is
# split on the way to the discovery script ("LABELS game e2e"), so the labels are set by a
# script that CTest reads after the discovered tests.
set(e2e_folders_labels ${CMAKE_CURRENT_BINARY_DIR}/e2e_folders_labels.cmake)
file(WRITE ${e2e_folders_labels}
  "if(e2e_folders_tests)\n  set_tests_properties(\${e2e_folders_tests} PROPERTIES LABELS \"game;e2e\")\nendif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${e2e_folders_labels})
