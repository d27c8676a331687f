# The layers, bottom up; each may use only those listed before it, and only those it links (the
# build checks every include against these links: cmake/layer_check.cmake).
add_layer(platform_engine platform/engine ${SUPERMARKET_FMT} glm::glm)
add_layer(platform_settings platform/settings platform_engine SQLite::SQLite3 Threads::Threads)
add_layer(platform_physics platform/physics platform_engine PkgConfig::BULLET)
add_layer(platform_ui platform/ui platform_engine)
add_layer(platform_audio platform/audio platform_engine)
if(EMSCRIPTEN)
    target_link_libraries(platform_audio PUBLIC PkgConfig::SDL2_MIXER PkgConfig::SDL2)
else()
    # SDL_mixer's headers only: the backend loads the library when it opens the sound.
    target_include_directories(platform_audio PUBLIC ${SDL2_MIXER_INCLUDE_DIRS})
    target_link_libraries(platform_audio PUBLIC PkgConfig::SDL2 ${CMAKE_DL_LIBS})
endif()
add_layer(platform_anim platform/anim platform_engine)
add_layer(platform_input platform/input platform_engine PkgConfig::SDL2)
add_layer(platform_device platform/device platform_engine platform_ui PkgConfig::SDL2)
# The simulated ads and consent SDKs.
add_layer(platform_ads platform/ads platform_engine platform_settings Threads::Threads)
add_layer(platform_outline platform/outline platform_ui)
add_layer(platform_fpkit platform/fpkit platform_engine platform_physics platform_outline platform_ui)

# Drawing and playing in a window: what scene objects look like (visual), the on-screen
# controls and their input router (touch), the window, GL renderer and widget painter (render).
add_layer(platform_visual platform/visual platform_engine platform_ui)
add_layer(platform_touch platform/touch platform_engine platform_ui platform_input platform_fpkit)
add_layer(platform_render platform/render platform_visual platform_touch platform_ui platform_outline platform_anim
          platform_input platform_ads PkgConfig::SDL2 PkgConfig::IMGUI)
# The font atlases, baked beside the binaries when the build runs (a start then only loads them).
add_executable(bake_fonts ${CMAKE_SOURCE_DIR}/tools/bake_fonts.cpp)
target_link_libraries(bake_fonts PRIVATE platform_render)
layer_folder(tools bake_fonts)
set(baked_fonts ${CMAKE_BINARY_DIR}/supermarket-world-text.bin ${CMAKE_BINARY_DIR}/supermarket-ui-fonts.bin)
add_custom_command(OUTPUT ${baked_fonts} COMMAND ${SUPERMARKET_TOOL_RUNNER} bake_fonts ${baked_fonts} DEPENDS bake_fonts
                   COMMENT "Baking the font atlases")
add_custom_target(baked_fonts ALL DEPENDS ${baked_fonts})

# The game's ads code: the ads manager, the facade with its countdown, the scene triggers.
add_layer(game_ads ads platform_ads platform_ui platform_audio platform_device platform_settings)
# The game's own behaviours (flow, customers, stock, interaction call each other: one library).
add_layer(game game platform_engine platform_settings platform_ui platform_anim platform_audio platform_input
          platform_outline platform_physics platform_device platform_fpkit game_ads)
add_layer(frontend frontend game platform_ui platform_device platform_anim platform_audio)

# Everything the game is made of, for the binary, the tests and the benchmarks.
add_layer(scenes scenes game frontend game_ads platform_physics platform_ui platform_visual platform_touch)
add_library(supermarket_game INTERFACE)
target_link_libraries(supermarket_game INTERFACE scenes frontend game platform_settings platform_engine)

# The runners (all of src/app but main.cpp) and the game binary.
file(GLOB_RECURSE app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
web_only_sources(app_sources)
add_library(supermarket_app STATIC ${app_sources})
target_include_directories(supermarket_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(supermarket_app PRIVATE SUPERMARKET_VERSION="${PROJECT_VERSION}")
target_link_libraries(supermarket_app PUBLIC supermarket_game platform_input platform_physics platform_device platform_audio
                      platform_render PkgConfig::SDL2)
add_dependencies(supermarket_app baked_fonts)
add_executable(supermarket ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(supermarket PRIVATE supermarket_app)
layer_folder(src/app supermarket_app)

# Shared helpers of the test binaries (frame steps, temporary folders, child processes, names of
# objects): the engine only, which every layer has.
file(GLOB test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(test_support STATIC ${test_support_sources})
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(test_support PUBLIC GTest::gtest platform_engine)
layer_folder(tests/support test_support)
target_compile_definitions(test_support PRIVATE SUPERMARKET_BIN_DEFAULT="${CMAKE_BINARY_DIR}/supermarket")
# A fresh settings store for each test, for the tests of the layers that use the store.
add_library(test_store_support INTERFACE)
target_link_libraries(test_store_support INTERFACE test_support platform_settings)
layer_folder(tests/support/store test_store_support)

# Tests, one binary per layer, in the same order.
add_layer_tests(test_platform_engine platform/engine platform_engine)
add_layer_tests(test_platform_settings platform/settings platform_settings)
add_layer_tests(test_platform_physics platform/physics platform_physics)
add_layer_tests(test_platform_ui platform/ui platform_ui)
add_layer_tests(test_platform_audio platform/audio platform_audio)
add_layer_tests(test_platform_anim platform/anim platform_anim)
add_layer_tests(test_platform_input platform/input platform_input)
add_layer_tests(test_platform_device platform/device platform_device)
add_layer_tests(test_platform_ads platform/ads platform_ads)
add_layer_tests(test_platform_fpkit platform/fpkit platform_fpkit)
add_layer_tests(test_platform_visual platform/visual platform_visual)
add_layer_tests(test_platform_touch platform/touch platform_touch)
add_layer_tests(test_platform_render platform/render platform_render)
add_dependencies(test_platform_render baked_fonts)
add_layer_tests(test_game_ads ads game_ads)
add_layer_tests(test_game game game test_store_support)
add_layer_tests(test_frontend frontend frontend test_store_support)
add_layer_tests(test_scenes scenes scenes test_store_support)
add_layer_tests(test_app app supermarket_app test_store_support nlohmann_json::nlohmann_json)
add_dependencies(test_app supermarket)
# The game's window tests read their frames with the renderer's tests' pixel checks.
target_sources(test_app PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/render/PixelChecks.cpp)

# Reliability: the game binary killed mid-write, started on damaged and hostile saved games.
add_layer_tests(test_reliability reliability game)
if(TARGET test_reliability)
    add_dependencies(test_reliability supermarket)
endif()

# The window tests skip without a display; where xvfb-run is installed they also run once more
# on a virtual X server with Mesa's software GL, for both the desktop and the GLES context.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    add_test(NAME render_in_xvfb
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:test_platform_render>
                     --gtest_filter=Contexts/*)
    add_test(NAME window_in_xvfb
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:test_app>
                     --gtest_filter=Contexts/*:Docs/*)
    set_tests_properties(render_in_xvfb window_in_xvfb PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 600
                         RUN_SERIAL TRUE)
    add_test(NAME real_clicks_in_xvfb
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:test_app>
                     --gtest_filter=RealClicks/*)
    set_tests_properties(real_clicks_in_xvfb PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SUPERMARKET_OWN_DISPLAY=1"
                                                   TIMEOUT 120)
    # The hand bot's first batch in a window, through the window's own event queue, for each
    # GL path (only one frame in some is drawn: software GL is slow).
    foreach(context desktop gles)
        set(flag "")
        if(context STREQUAL "gles")
            set(flag "--gles")
        endif()
        set(data ${CMAKE_BINARY_DIR}/hand-data/window-${context})
        add_test(NAME hand.window.${context}
                 COMMAND sh -c "rm -rf '${data}' && exec '${XVFB_RUN}' -a -s '-screen 0 1280x720x24' \
'${CMAKE_BINARY_DIR}/supermarket' --autoplay --by-hand ${flag} --batches 1 --data-dir '${data}'")
        set_tests_properties(hand.window.${context} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300
                             PASS_REGULAR_EXPRESSION "summary: .*sales 3, batches 1")
    endforeach()
endif()

# A newcomer's first batch with the mouse and keyboard as real X events (XTEST, through the X
# server and SDL's X11 back end), ads on, on a desktop's screen and on a phone-sized one.
if(XVFB_RUN)
    foreach(screen 1280x720 844x390)
        set(data ${CMAKE_BINARY_DIR}/hand-data/x11-${screen})
        set(seed 1)
        if(screen STREQUAL "844x390")
            set(seed 2)
        endif()
        add_test(NAME hand.x11.${screen}
                 COMMAND sh -c "rm -rf '${data}' && exec '${XVFB_RUN}' -a -s '-screen 0 ${screen}x24' \
'${CMAKE_BINARY_DIR}/supermarket' --autoplay --by-hand x11 --seed ${seed} --batches 1 --data-dir '${data}'")
        set_tests_properties(hand.x11.${screen} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300
                             PASS_REGULAR_EXPRESSION "summary: .*sales 3, batches 1")
    endforeach()
endif()

# Real X events sent to the game's window from outside while its script waits (skips, exit 77,
# without xdotool or jq).
if(XVFB_RUN)
    add_test(NAME window.x_events COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" bash
                                          ${CMAKE_SOURCE_DIR}/tests/window/x_events.sh $<TARGET_FILE:supermarket>)
else()
    add_test(NAME window.x_events COMMAND sh -c "echo 'window.x_events skipped: no xvfb-run'; exit 77")
endif()
set_tests_properties(window.x_events PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
# The same on a phone-sized X screen: the window fits it, resizes, F11, --window, the kept size.
if(XVFB_RUN)
    add_test(NAME window.small_screen COMMAND ${XVFB_RUN} -a -s "-screen 0 844x390x24" bash
                                              ${CMAKE_SOURCE_DIR}/tests/window/small_screen.sh $<TARGET_FILE:supermarket>)
else()
    add_test(NAME window.small_screen COMMAND sh -c "echo 'window.small_screen skipped: no xvfb-run'; exit 77")
endif()
set_tests_properties(window.small_screen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# The hand bot plays a new game with device events only, headless, for each device and a few
# seeds (each seed its own layouts at the counter and its own customers), on a new data folder.
foreach(device mouse touch pad)
    foreach(seed 1 2 3)
        set(data ${CMAKE_BINARY_DIR}/hand-data/${device}-${seed})
        add_test(NAME hand.${device}.seed${seed}
                 COMMAND sh -c "rm -rf '${data}' && exec '${CMAKE_BINARY_DIR}/supermarket' --headless --autoplay \
--by-hand ${device} --seed ${seed} --data-dir '${data}'")
        set_tests_properties(hand.${device}.seed${seed} PROPERTIES PASS_REGULAR_EXPRESSION "summary: .*batches 3")
    endforeach()
endforeach()

# The autoplay on a new installation, then once more on the same data: both must finish.
add_test(NAME autoplay.new_game COMMAND ${CMAKE_COMMAND} -E env
         ${CMAKE_BINARY_DIR}/supermarket --headless --autoplay --data-dir ${CMAKE_BINARY_DIR}/autoplay-data)
add_test(NAME autoplay.goes_on COMMAND ${CMAKE_BINARY_DIR}/supermarket --headless --autoplay
         --data-dir ${CMAKE_BINARY_DIR}/autoplay-data)
add_test(NAME autoplay.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/autoplay-data)
set_tests_properties(autoplay.clean PROPERTIES FIXTURES_SETUP autoplay_data)
set_tests_properties(autoplay.new_game PROPERTIES FIXTURES_REQUIRED autoplay_data FIXTURES_SETUP autoplay_played
                     PASS_REGULAR_EXPRESSION "summary: .*batches 3")
set_tests_properties(autoplay.goes_on PROPERTIES FIXTURES_REQUIRED "autoplay_data;autoplay_played"
                     PASS_REGULAR_EXPRESSION "summary: .*stage 2.*batches 1")
# A by-hand batch recorded, then replayed headless on fresh data: the same summary and end state.
add_test(NAME replay.by_hand COMMAND sh ${CMAKE_SOURCE_DIR}/tests/replay/by_hand_replay.sh
         $<TARGET_FILE:supermarket>)

# The autoplay played batch after batch in one process: objects, resident memory, leaks. One
# test of some minutes (a thousand batches), with a time limit of its own.
add_executable(test_soak ${CMAKE_SOURCE_DIR}/tests/soak/AutoplaySoakTest.cpp)
target_include_directories(test_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(test_soak PRIVATE supermarket_app test_support GTest::gtest GTest::gtest_main)
layer_folder(tests/soak test_soak)
add_test(NAME soak.autoplay COMMAND test_soak)
set_tests_properties(soak.autoplay PROPERTIES TIMEOUT 1800)

# The allocation tests count through the same counter as the benchmarks.
target_link_libraries(test_platform_input PRIVATE allocation_counter)
target_link_libraries(test_platform_ui PRIVATE allocation_counter)
