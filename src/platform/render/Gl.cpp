/*
 * Holds the storage for the table of OpenGL function pointers, null until `load` looks each one up
 * by name through SDL.
 */
#include "platform/render/Gl.h"

#include <SDL.h>

namespace render::gl {

#define RENDER_GL_DEFINE(type, name) type name = nullptr;
RENDER_GL_FUNCTIONS(RENDER_GL_DEFINE)
#undef RENDER_GL_DEFINE

bool load(const char*& missing) {
    missing = nullptr;
    // NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a type and a name, not expressions
#define RENDER_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (name == nullptr && missing == nullptr) missing = "gl" #name;
    // A miss does not stop the loop: later pointers are still filled, and `missing` keeps the
    // first name that failed.
    RENDER_GL_FUNCTIONS(RENDER_GL_LOAD)
#undef RENDER_GL_LOAD
    // NOLINTEND(bugprone-macro-parentheses)
    return missing == nullptr;
}

bool canRelease() {
    return DeleteBuffers != nullptr && SDL_GL_GetCurrentContext() != nullptr;
}

} // namespace render::gl
