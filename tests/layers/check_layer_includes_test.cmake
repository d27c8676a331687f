# The layer check on a small tree with the build's own layer table: an engine file that includes
# the scenes fails the check and is named with its line and both layers; without it the tree
# passes; and the engine's tests fail it once their table says they link the app.
# cmake -DCHECK_SCRIPT=... -DLAYER_TABLE=... -DFIXTURE=... -DWORK=... -P check_layer_includes_test.cmake
cmake_minimum_required(VERSION 3.25)

function(run_check table root out_result out_output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER_TABLE=${table} -DROOT=${root} -P ${CHECK_SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

function(expect_text output text)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check's output lacks\n  ${text}\nit was:\n${output}")
    endif()
endfunction()

run_check(${LAYER_TABLE} ${FIXTURE} result output)
if(result EQUAL 0)
    message(FATAL_ERROR "an include up the layers passed the check:\n${output}")
endif()
expect_text("${output}" "src/platform/engine/Upward.cpp:3: error: includes \"scenes/Scenes.h\" of src/scenes "
                        "(scenes), which src/platform/engine (platform_engine) does not link")
expect_text("${output}" "1 use(s) of a layer above")

file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
file(REMOVE ${WORK}/src/platform/engine/Upward.cpp)
run_check(${LAYER_TABLE} ${WORK} result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "includes down the layers failed the check:\n${output}")
endif()

file(READ ${LAYER_TABLE} table)
file(WRITE ${WORK}/layer_table.cmake "${table}"
           "list(APPEND \"layer_uses_tests/platform/engine\" src/app)\n")
run_check(${WORK}/layer_table.cmake ${WORK} result output)
if(result EQUAL 0)
    message(FATAL_ERROR "the engine's tests linking the app passed the check:\n${output}")
endif()
expect_text("${output}" "tests/platform/engine: error: its tests (test_platform_engine) link src/app, "
                        "which src/platform/engine (platform_engine) does not link")
