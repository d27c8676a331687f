/*
 * Keeps the renderer's OpenGL function pointers in one list, from which their declarations,
 * definitions and loading code are generated. A macro passed to the list is applied to each row:
 * here it yields an extern pointer per function, and Gl.cpp passes two more, to define the
 * pointers as null and to look them up. The pointers are globals shared by the whole program, so
 * `load` has to succeed with a context current before anything draws through them; until then a
 * call goes through a null pointer. `canRelease` is the matching check at teardown, when the
 * context may already be gone.
 */
#pragma once

// The OpenGL entry points the renderer uses: the subset shared by OpenGL 3.3 core and
// OpenGL ES 3.0, loaded through SDL once a context is current. Nothing links against a GL
// library, so the same binary runs on desktop GL and on GLES drivers.

#include <SDL_opengl.h>

namespace render::gl {

// Each row pairs a pointer type with a GL function name without its prefix:
// `X(PFNGLBINDBUFFERPROC, BindBuffer)` declares `BindBuffer` and looks up "glBindBuffer", so the
// spelling must match the GL name exactly. Rows with decltype take the type from the prototype in
// the GL header, calling convention included; the operand is never evaluated, so it creates no
// link dependency. Every row is mandatory, because one failed lookup makes `load` return false, so
// a new row must exist in both API flavours. A row appended after Viewport needs a backslash added
// to Viewport's line, or the macro ends there.
#define RENDER_GL_FUNCTIONS(X)                                                                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(decltype(&::glBindTexture), BindTexture)                                                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                                                 \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                               \
    X(decltype(&::glClear), Clear)                                                                           \
    X(decltype(&::glClearColor), ClearColor)                                                                 \
    X(decltype(&::glClearStencil), ClearStencil)                                                             \
    X(decltype(&::glColorMask), ColorMask)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(decltype(&::glCullFace), CullFace)                                                                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(decltype(&::glDeleteTextures), DeleteTextures)                                                         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(decltype(&::glDepthFunc), DepthFunc)                                                                   \
    X(decltype(&::glDepthMask), DepthMask)                                                                   \
    X(decltype(&::glDisable), Disable)                                                                       \
    X(decltype(&::glDrawArrays), DrawArrays)                                                                 \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                                                     \
    X(decltype(&::glDrawElements), DrawElements)                                                             \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                                 \
    X(decltype(&::glEnable), Enable)                                                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(decltype(&::glFinish), Finish)                                                                         \
    X(decltype(&::glFrontFace), FrontFace)                                                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                             \
    X(decltype(&::glGenTextures), GenTextures)                                                               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(decltype(&::glGetError), GetError)                                                                     \
    X(decltype(&::glGetIntegerv), GetIntegerv)                                                               \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(decltype(&::glGetString), GetString)                                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(decltype(&::glPixelStorei), PixelStorei)                                                               \
    X(decltype(&::glPolygonOffset), PolygonOffset)                                                           \
    X(decltype(&::glReadBuffer), ReadBuffer)                                                                 \
    X(decltype(&::glReadPixels), ReadPixels)                                                                 \
    X(decltype(&::glScissor), Scissor)                                                                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(decltype(&::glStencilFunc), StencilFunc)                                                               \
    X(decltype(&::glStencilMask), StencilMask)                                                               \
    X(decltype(&::glStencilOp), StencilOp)                                                                   \
    X(decltype(&::glTexImage2D), TexImage2D)                                                                 \
    X(decltype(&::glTexParameteri), TexParameteri)                                                           \
    X(decltype(&::glTexSubImage2D), TexSubImage2D)                                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(decltype(&::glViewport), Viewport)

// The type must stand whole before the name for this to be a valid declaration, which typedefs and
// decltype allow and a spelled-out type such as `void (*)(GLenum)` would not. Extern keeps it a
// declaration only: more than one source includes this header, and without extern each would
// define its own copy and the link would fail on duplicate symbols. The single definition of each
// pointer is in Gl.cpp, generated from the same rows, so the two cannot drift apart.
#define RENDER_GL_DECLARE(type, name) extern type name;
// Expands to one declaration per row, for example `extern PFNGLUSEPROGRAMPROC UseProgram;`. The
// list puts nothing between its rows, so the semicolon comes from the macro passed in and none
// follows here. The results are variables, though `gl::UseProgram(id)` reads like an ordinary
// call. The namespace and the dropped prefix keep them apart from prototypes such as `::glClear`
// in the GL header. Only the helper macro is undefined afterwards; the list itself stays defined
// because Gl.cpp expands it twice more.
RENDER_GL_FUNCTIONS(RENDER_GL_DECLARE)
#undef RENDER_GL_DECLARE

// Loads every entry point from the current context. Returns false and names the first one
// missing in `missing` when the driver lacks one.
bool load(const char*& missing);

// Whether GL objects can be released now: the entry points are loaded and a context is
// current. A window that failed half-way (no display) leaves neither, and releasing then crashes.
bool canRelease();

} // namespace render::gl
