# The data tools make the same bytes on every run: run them again into a scratch folder and
# compare with what the build made.
add_test(NAME data_tools_repeat_their_bytes
    COMMAND ${CMAKE_COMMAND}
        -DBINARY_DIR=${CMAKE_BINARY_DIR}
        -DDATA_DIR=${CMAKE_SOURCE_DIR}/data
        -DFONT_DIR=${BRANNOX_FONT_DIR}
        -P ${CMAKE_CURRENT_LIST_DIR}/RepeatTools.cmake)
set_tests_properties(data_tools_repeat_their_bytes PROPERTIES LABELS data)
