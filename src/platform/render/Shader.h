#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace render {

// A linked GL program. Sources are written once in the dialect shared by GLSL 3.30 and
// GLSL ES 3.00; the first line (#version and, for ES, default precisions) is put in front.
class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool build(bool gles, std::string_view vertex, std::string_view fragment, std::string& error);
    void use() const;
    int uniform(const char* name) const;
    uint32_t id() const { return program_; }

private:
    uint32_t program_ = 0;
};

// The line put in front of every shader source for the context's dialect.
std::string_view shaderPrelude(bool gles);

} // namespace render
