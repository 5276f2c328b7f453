# The data tools make the same bytes on every run: run them again into a scratch folder and
# compare with what the build made. The runs are those the tools' own lists register with
# brannox_repeat_run (tools/CMakeLists.txt); a tree that takes its data set from another tree
# builds no tool and has no such check.
get_property(repeat_runs GLOBAL PROPERTY BRANNOX_REPEAT_RUNS)
if(repeat_runs)
  set(repeat_list ${CMAKE_CURRENT_BINARY_DIR}/data-repeat-runs.cmake)
  file(GENERATE OUTPUT ${repeat_list} CONTENT "${repeat_runs}")
  add_test(NAME data_tools_repeat_their_bytes
      COMMAND ${CMAKE_COMMAND}
          -DBINARY_DIR=${CMAKE_BINARY_DIR}
          -DRUNS=${repeat_list}
          -P ${CMAKE_CURRENT_LIST_DIR}/RepeatTools.cmake)
  set_tests_properties(data_tools_repeat_their_bytes PROPERTIES LABELS data)
endif()
