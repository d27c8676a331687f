# The browser tests: the web build (build/web) in the installed chromium. They skip with one line
# where either is missing; bash scripts/web.sh build makes both.
find_program(NODE node)
if(NODE)
    add_test(NAME web.browser COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/tests/web/run.mjs)
else()
    add_test(NAME web.browser COMMAND sh -c "echo 'web tests skipped: no node'; exit 77")
endif()
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
                     ENVIRONMENT "SUPERMARKET_WEB_BUILD=${CMAKE_SOURCE_DIR}/build/web")
