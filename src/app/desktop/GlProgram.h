#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "app/desktop/GlFunctions.h"

namespace app {

/// A linked shader program, deleted with its owner.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; the context's header line goes in front of both sources. Attribute
    /// locations are bound by name in the order given. False with the driver's message in `error`.
    bool Build(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
               std::initializer_list<const char*> attributes, std::string& error);
    GLint Uniform(const char* name) const;
    void Use() const;
    GLuint id() const { return program_; }

private:
    const GlFunctions* gl_ = nullptr;
    GLuint program_ = 0;
};

}  // namespace app
