# The real backend's web shortcuts, handed to a stand-in desktop handler (no display needed).
add_executable(e2e_shortcut ${CMAKE_CURRENT_LIST_DIR}/ShortcutCheck.cpp)
target_link_libraries(e2e_shortcut PRIVATE platform_sdl GTest::gtest_main)
gtest_discover_tests(e2e_shortcut PROPERTIES LABELS app DISCOVERY_TIMEOUT 60)
