/*
 * Builds a GL program from two source texts and owns its handle. build() sends each text through
 * compile(), which puts shaderPrelude()'s lines in front, then links the pair and stores the
 * result in program_, which use() and uniform() read. A stage or link that fails leaves its
 * message in `error` and its GL objects deleted.
 */
#include "platform/render/Shader.h"

#include "platform/render/Gl.h"

#include <vector>

namespace render {

namespace {

GLuint compile(GLenum kind, bool gles, std::string_view source, std::string& error) {
    const std::string_view prelude = shaderPrelude(gles);
    const char* parts[2] = {prelude.data(), source.data()};
    // The lengths go along because a string_view need not end in a null character, which GL would
    // otherwise look for.
    const GLint lengths[2] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size())};
    GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 2, parts, lengths);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so that an empty log still reads as an empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string_view shaderPrelude(bool gles) {
    return gles
               ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                 "precision highp sampler2DShadow;\n"
               : "#version 330 core\n";
}

Shader::~Shader() {
    if (program_ != 0 && gl::canRelease()) gl::DeleteProgram(program_);
}

bool Shader::build(bool gles, std::string_view vertex, std::string_view fragment, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, gles, vertex, error);
    if (vs == 0) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, gles, fragment, error);
    if (fs == 0) {
        gl::DeleteShader(vs);
        return false;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // GL keeps an attached shader until its program goes, so the handles can be given up here.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        gl::DeleteProgram(program);
        return false;
    }
    // The old program goes only after the new one has linked: a failed rebuild leaves the previous
    // one in use.
    if (program_ != 0) gl::DeleteProgram(program_);
    program_ = program;
    return true;
}

void Shader::use() const {
    gl::UseProgram(program_);
}

int Shader::uniform(const char* name) const {
    return gl::GetUniformLocation(program_, name);
}

} // namespace render
