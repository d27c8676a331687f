# The layer check on a small tree with the build's own layer table: the tree passes; each case
# below adds one use of a layer above to it, and the check must fail naming that use.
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
if(NOT result EQUAL 0)
    message(FATAL_ERROR "includes down the layers failed the check:\n${output}")
endif()

# The fixture plus FILE, whose third line includes INCLUDES, or plus a TABLE line in the layer
# table: the check fails with MESSAGE and counts one fault.
function(expect_fault what)
    cmake_parse_arguments(PARSE_ARGV 1 case "" "FILE;INCLUDES;TABLE;MESSAGE" "")
    file(REMOVE_RECURSE ${WORK})
    file(COPY ${FIXTURE}/ DESTINATION ${WORK})
    file(READ ${LAYER_TABLE} table)
    file(WRITE ${WORK}/layer_table.cmake "${table}${case_TABLE}\n")
    if(case_FILE)
        file(WRITE ${WORK}/${case_FILE} "// ${what}\n#include <vector>\n#include \"${case_INCLUDES}\"\n")
    endif()
    run_check(${WORK}/layer_table.cmake ${WORK} result output)
    if(result EQUAL 0)
        message(FATAL_ERROR "${what}: passed the check:\n${output}")
    endif()
    expect_text("${output}" "${case_MESSAGE}")
    expect_text("${output}" "1 use(s) of a layer above")
endfunction()

expect_fault("an engine file that includes the scenes"
             FILE src/platform/engine/Upward.cpp INCLUDES scenes/Scenes.h
             MESSAGE "src/platform/engine/Upward.cpp:3: error: includes \"scenes/Scenes.h\" of src/scenes (scenes), \
which src/platform/engine (platform_engine) does not link")
expect_fault("an engine test that includes the settings store's fixture"
             FILE tests/platform/engine/StoreTest.cpp INCLUDES support/store/StoreFixture.h
             MESSAGE "tests/platform/engine/StoreTest.cpp:3: error: includes \"support/store/StoreFixture.h\" of \
tests/support/store (test_store_support), which tests/platform/engine (test_platform_engine) does not link")
expect_fault("the engine's benchmark that includes the game's runners"
             FILE bench/engine_bench.cpp INCLUDES app/GameHost.h
             MESSAGE "bench/engine_bench.cpp:3: error: includes \"app/GameHost.h\" of src/app (supermarket_app), \
which bench/engine_bench.cpp (platform_engine) does not link")
expect_fault("the allocation counter that includes the engine"
             FILE bench/AllocationCounter.cpp INCLUDES platform/engine/World.h
             MESSAGE "bench/AllocationCounter.cpp:3: error: includes \"platform/engine/World.h\" of src/platform/engine \
(platform_engine), which bench (allocation_counter) does not link")
expect_fault("a fuzzer that includes a test helper"
             FILE fuzz/folder_fuzz.cpp INCLUDES support/TempDir.h
             MESSAGE "fuzz/folder_fuzz.cpp:3: error: includes \"support/TempDir.h\" of tests/support (test_support), \
which fuzz (supermarket_app) does not link")
expect_fault("the font baker that includes the scenes"
             FILE tools/bake_fonts.cpp INCLUDES scenes/Scenes.h
             MESSAGE "tools/bake_fonts.cpp:3: error: includes \"scenes/Scenes.h\" of src/scenes (scenes), \
which tools (bake_fonts) does not link")
expect_fault("the engine's tests linking the app"
             TABLE "list(APPEND \"layer_uses_tests/platform/engine\" src/app)"
             MESSAGE "tests/platform/engine: error: its tests (test_platform_engine) link src/app, \
which src/platform/engine (platform_engine) does not link")
expect_fault("the engine's tests linking the settings store's fixture"
             TABLE "list(APPEND \"layer_uses_tests/platform/engine\" tests/support/store src/platform/settings)"
             MESSAGE "tests/platform/engine: error: its tests (test_platform_engine) link src/platform/settings, \
which src/platform/engine (platform_engine) does not link")
