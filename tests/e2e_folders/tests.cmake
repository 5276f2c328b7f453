# The real backend's user folders, read from the process environment.
add_executable(e2e_folders ${CMAKE_CURRENT_LIST_DIR}/SdlFoldersCheck.cpp)
target_link_libraries(e2e_folders PRIVATE platform_sdl GTest::gtest_main)
gtest_discover_tests(e2e_folders PROPERTIES LABELS "game;e2e" DISCOVERY_TIMEOUT 60)
