// The floors of the windowed shop frame: a 1280 × 720 window made as the game makes its own, and
// frames of nothing but `clear` (glClear and the swap) or `quad` (the clear, then one full-screen
// quad lit per fragment by a point light: diffuse, specular, fog, as the shop's floor is lit).
// After 60 frames to settle it times 300 whole frames and prints their median and 90th
// percentile in milliseconds.
#include "floors/FloorWindow.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The corners come from gl_VertexID, so no vertex buffer is needed. Clip coordinates fill the
// window whatever its size, while position spans a floor at y = 0 with x from -8 to 8 and z from
// -16 to 0, used for lighting alone.
const char* const kVertex = R"(#version 330 core
const vec2 corners[4] = vec2[](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
out vec3 position;
void main() {
    vec2 c = corners[gl_VertexID];
    position = vec3(c.x * 8.0, 0.0, c.y * 8.0 - 8.0);
    gl_Position = vec4(c, 0.5, 1.0);
}
)";

// Everything is worked out per fragment, so the cost grows with the window's pixels. Fog rises
// with distance from the origin and is full at 20 units: at (0, 0, -8) it is 0.4, mixing 40% of
// the fog colour, which equals the clear colour, into the lit one.
const char* const kFragment = R"(#version 330 core
in vec3 position;
out vec4 color;
uniform vec3 light;
void main() {
    vec3 n = vec3(0.0, 1.0, 0.0);
    vec3 toLight = light - position;
    float d = length(toLight);
    vec3 l = toLight / d;
    vec3 v = normalize(vec3(0.0, 1.7, 2.0) - position);
    vec3 h = normalize(l + v);
    float diffuse = max(dot(n, l), 0.0) / (1.0 + 0.1 * d * d);
    float specular = pow(max(dot(n, h), 0.0), 32.0);
    vec3 lit = vec3(0.8, 0.75, 0.7) * (0.2 + diffuse) + vec3(0.3) * specular;
    float fog = clamp(length(position) / 20.0, 0.0, 1.0);
    color = vec4(mix(lit, vec3(0.6, 0.7, 0.8), fog), 1.0);
}
)";

// The initialisers look up each entry point as the object is constructed, so a Gl may be made only
// after FloorWindow::open has succeeded and its context is current.
struct Gl {
    PFNGLCREATESHADERPROC createShader = floors::glFunction<PFNGLCREATESHADERPROC>("glCreateShader");
    PFNGLSHADERSOURCEPROC shaderSource = floors::glFunction<PFNGLSHADERSOURCEPROC>("glShaderSource");
    PFNGLCOMPILESHADERPROC compileShader = floors::glFunction<PFNGLCOMPILESHADERPROC>("glCompileShader");
    PFNGLCREATEPROGRAMPROC createProgram = floors::glFunction<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    PFNGLATTACHSHADERPROC attachShader = floors::glFunction<PFNGLATTACHSHADERPROC>("glAttachShader");
    PFNGLLINKPROGRAMPROC linkProgram = floors::glFunction<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    PFNGLGETPROGRAMIVPROC getProgramiv = floors::glFunction<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    PFNGLUSEPROGRAMPROC useProgram = floors::glFunction<PFNGLUSEPROGRAMPROC>("glUseProgram");
    PFNGLGETUNIFORMLOCATIONPROC uniformLocation =
        floors::glFunction<PFNGLGETUNIFORMLOCATIONPROC>("glGetUniformLocation");
    PFNGLUNIFORM3FPROC uniform3f = floors::glFunction<PFNGLUNIFORM3FPROC>("glUniform3f");
    PFNGLGENVERTEXARRAYSPROC genVertexArrays =
        floors::glFunction<PFNGLGENVERTEXARRAYSPROC>("glGenVertexArrays");
    PFNGLBINDVERTEXARRAYPROC bindVertexArray =
        floors::glFunction<PFNGLBINDVERTEXARRAYPROC>("glBindVertexArray");
    void(APIENTRY* clearColor)(GLfloat, GLfloat, GLfloat, GLfloat) =
        floors::glFunction<void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glClearColor");
    void(APIENTRY* clear)(GLbitfield) = floors::glFunction<void(APIENTRY*)(GLbitfield)>("glClear");
    void(APIENTRY* enable)(GLenum) = floors::glFunction<void(APIENTRY*)(GLenum)>("glEnable");
    void(APIENTRY* drawArrays)(GLenum, GLint, GLsizei) =
        floors::glFunction<void(APIENTRY*)(GLenum, GLint, GLsizei)>("glDrawArrays");
};

// Compile status is not read here: a shader that failed to compile makes the program fail to link,
// and main checks that. The null length array means source must end in a zero byte.
GLuint shader(const Gl& gl, GLenum kind, const char* source) {
    const GLuint id = gl.createShader(kind);
    gl.shaderSource(id, 1, &source, nullptr);
    gl.compileShader(id);
    return id;
}

} // namespace

int main(int argc, char** argv) {
    // Any other argument, or none, measures the clear alone.
    const bool quad = argc > 1 && std::strcmp(argv[1], "quad") == 0;
    floors::FloorWindow floor;
    if (!floor.open(1280, 720)) return 1;
    const Gl gl;
    // Set and used only in quad mode.
    GLint light = -1;
    if (quad) {
        const GLuint program = gl.createProgram();
        gl.attachShader(program, shader(gl, GL_VERTEX_SHADER, kVertex));
        gl.attachShader(program, shader(gl, GL_FRAGMENT_SHADER, kFragment));
        gl.linkProgram(program);
        GLint linked = 0;
        gl.getProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            std::fputs("the lit quad's program did not link\n", stderr);
            return 1;
        }
        gl.useProgram(program);
        light = gl.uniformLocation(program, "light");
        // The core profile refuses to draw without a bound vertex array object, even though this
        // one holds no attributes.
        GLuint vertexArray = 0;
        gl.genVertexArrays(1, &vertexArray);
        gl.bindVertexArray(vertexArray);
        // The quad always has the same depth, and the default test passes only nearer fragments.
        // The depth clear in each frame is therefore what lets the next quad through; without it,
        // only the first would be shaded.
        gl.enable(GL_DEPTH_TEST);
    }
    constexpr int kSettle = 60;
    constexpr int kMeasured = 300;
    std::vector<double> milliseconds;
    // Reserved up front so that storing a result never reallocates between measured frames.
    milliseconds.reserve(kMeasured);
    // Events are pumped in the loop condition, before the clock starts, so their handling is not
    // part of a frame's time. Closing the window ends the loop early.
    for (int frame = 0; frame < kSettle + kMeasured && floor.pump(); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        gl.clearColor(0.6f, 0.7f, 0.8f, 1.0f);
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (quad) {
            // Moves the light along x in a 60-frame cycle: frame 0 gives -3.0, frame 30 gives 0.0,
            // frame 59 gives 2.9, then it jumps back.
            gl.uniform3f(light, static_cast<float>(frame % 60) / 10.0f - 3.0f, 2.5f, -3.0f);
            gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(floor.window);
        // The time includes the swap; open asks for a swap interval of 0, so that the display's
        // refresh does not set the pace.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (frame >= kSettle) milliseconds.push_back(took.count());
    }
    // A run cut short prints no figures and exits with 1, so a caller never takes a partial sample
    // for a full one.
    if (milliseconds.size() < kMeasured) return 1;
    std::sort(milliseconds.begin(), milliseconds.end());
    // With 300 sorted times these are indices 150 (the upper of the two middle values) and 270.
    std::printf("%.4f %.4f\n", milliseconds[kMeasured / 2], milliseconds[kMeasured * 9 / 10]);
    return 0;
}
