# The log's Print takes a literal format only: the same call compiles with a literal and is
# rejected with a format taken from data.
set(log_format_dir ${CMAKE_CURRENT_BINARY_DIR}/log-format)
file(MAKE_DIRECTORY ${log_format_dir})
file(WRITE ${log_format_dir}/literal.cpp
  "#include \"Log/LogManager.h\"\nvoid Use(LogManager* log, const char* name) { log->Print(\"%s\", name); }\n")
file(WRITE ${log_format_dir}/data_as_format.cpp
  "#include \"Log/LogManager.h\"\nvoid Use(LogManager* log, const char* name) { log->Print(name); }\n")
foreach(case literal data_as_format)
  add_test(NAME log.PrintFormat.${case}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -Wall -Wformat=2 -Werror
            -I${CMAKE_SOURCE_DIR}/engine/Source -I${CMAKE_SOURCE_DIR}/platform/include
            ${log_format_dir}/${case}.cpp)
  set_tests_properties(log.PrintFormat.${case} PROPERTIES LABELS log)
endforeach()
# Rejected for the format, not for any other reason.
set_tests_properties(log.PrintFormat.data_as_format PROPERTIES PASS_REGULAR_EXPRESSION "format not a string literal")

# The log windows' text drawn by the real backend into a plain surface (no display needed).
add_executable(test_log_dialog_text ${CMAKE_CURRENT_LIST_DIR}/backend/LogDialogTextTest.cpp)
target_link_libraries(test_log_dialog_text PRIVATE platform_sdl PkgConfig::SDL2 GTest::gtest_main)
gtest_discover_tests(test_log_dialog_text PROPERTIES LABELS "log" DISCOVERY_TIMEOUT 60)

# The log windows on the real backend under an X server of their own (with the X client of the
# shell's end-to-end tests).
add_executable(e2e_log_dialog ${CMAKE_CURRENT_LIST_DIR}/e2e/LogDialogProgram.cpp)
target_link_libraries(e2e_log_dialog PRIVATE brannox platform_sdl)
if(TARGET e2e_xwindow)
  add_test(NAME e2e.LogDialog
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/log_dialog.sh $<TARGET_FILE:e2e_log_dialog>
            $<TARGET_FILE:e2e_xwindow> ${CMAKE_CURRENT_BINARY_DIR}/e2e-log-dialog)
  set_tests_properties(e2e.LogDialog PROPERTIES LABELS "e2e;log" TIMEOUT 120)
endif()

# The machine's report on the real backend against what the system itself says (no display).
add_executable(e2e_system_report ${CMAKE_CURRENT_LIST_DIR}/e2e/SystemReportProgram.cpp)
target_link_libraries(e2e_system_report PRIVATE brannox platform_sdl)
add_test(NAME e2e.SystemReport
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/system_report.sh $<TARGET_FILE:e2e_system_report>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e-system-report)
set_tests_properties(e2e.SystemReport PROPERTIES LABELS "e2e;log" TIMEOUT 60)
