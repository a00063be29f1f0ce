#pragma once
// One linked OpenGL shader program from a vertex and a fragment source (GLSL 330 core).
// Lifetime: needs the window's context current for construction and destruction.

#include <stdexcept>
#include <string>

namespace engine {

// A shader that does not compile or link; what() holds the driver's log.
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program_; }
    void use() const;
    // -1 when the program has no such active uniform.
    int uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace engine
