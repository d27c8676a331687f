# The browser build's libraries in place of the system's: static builds from Debian's sources that
# scripts/web.sh makes once, under the same target names the desktop build links to.
set(SUPERMARKET_WEB_DEPS "" CACHE STRING "Install folders of the browser build's libraries (scripts/web.sh)")
if(NOT SUPERMARKET_WEB_DEPS)
    message(FATAL_ERROR "The web build's libraries are missing: build it with bash scripts/web.sh build")
endif()

# web_library(TARGET INCLUDE_SUFFIX LIBRARY...): an imported target of the given libraries.
function(web_library target include_suffix)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    foreach(prefix ${SUPERMARKET_WEB_DEPS})
        if(EXISTS ${prefix}/include/${include_suffix})
            target_include_directories(${target} INTERFACE ${prefix}/include/${include_suffix})
        endif()
    endforeach()
    foreach(name ${ARGN})
        find_library(web_lib_${name} ${name} PATHS ${SUPERMARKET_WEB_DEPS} PATH_SUFFIXES lib
                     NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        target_link_libraries(${target} INTERFACE ${web_lib_${name}})
    endforeach()
endfunction()

web_library(PkgConfig::SDL2 SDL2 SDL2)
web_library(PkgConfig::SDL2_MIXER SDL2 SDL2_mixer)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE PkgConfig::SDL2)
web_library(PkgConfig::BULLET bullet BulletDynamics BulletCollision LinearMath)
web_library(SQLite::SQLite3 "" sqlite3)
web_library(PkgConfig::IMGUI imgui imgui stb)
foreach(prefix ${SUPERMARKET_WEB_DEPS})
    if(EXISTS ${prefix}/include/stb)
        target_include_directories(PkgConfig::IMGUI INTERFACE ${prefix}/include/stb)
    endif()
endforeach()
web_library(fmt::fmt "" fmt)
web_library(glm::glm "")

# Tools the build runs (the font baker) are JavaScript here. Node 18 and later have fetch(), which
# this emscripten's runtime would take for the way to read the tool's .wasm file.
find_program(NODE node REQUIRED)
set(SUPERMARKET_TOOL_RUNNER ${NODE} --no-experimental-fetch)

# One thread: the page needs no cross-origin isolation (see docs/web.md).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# Only the game is built for the browser; the test targets are declared but never built.
foreach(name GTest::gtest GTest::gmock GTest::gtest_main nlohmann_json::nlohmann_json)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
endforeach()

# clang 14 takes C++20 coroutines with libc++ 13's <experimental/coroutine> (platform/engine/Coroutine.h)
# and says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
