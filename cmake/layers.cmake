# The layers, bottom up; each may use only those listed before it.
add_layer(platform_engine platform/engine fmt::fmt glm::glm)
add_layer(platform_settings platform/settings platform_engine SQLite::SQLite3)

# Shared helpers of the test binaries (fixtures, temporary folders).
file(GLOB test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(test_support STATIC ${test_support_sources})
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(test_support PUBLIC GTest::gtest platform_engine)

# The game binary.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
add_executable(supermarket ${app_sources})
target_include_directories(supermarket PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(supermarket PRIVATE platform_engine platform_settings)

# Tests, one binary per layer.
add_layer_tests(test_platform_engine platform/engine platform_engine)
