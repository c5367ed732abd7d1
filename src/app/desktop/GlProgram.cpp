/*
 * Turns a pair of shader sources into a linked program: Build compiles each stage through Compile,
 * links them, and hands any failure back as text read by InfoLog. Uniform and Use then work on the
 * program that Build left in program_, and the destructor deletes it.
 */
#include "app/desktop/GlProgram.h"

#include <vector>

namespace app {
namespace {

// The driver's message for a shader or a program.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(id, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 without a log, so one zeroed char at least
    // makes that case an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    getLog(id, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(const GlFunctions& gl, GLenum type, const char* source, std::string& error) {
    const GLuint shader = gl.glCreateShader(type);
    const char* parts[] = {gl.ShaderHeader(), source};
    gl.glShaderSource(shader, 2, parts, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(shader, gl.glGetShaderiv, gl.glGetShaderInfoLog);
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (gl_ && program_) gl_->glDeleteProgram(program_);
}

bool GlProgram::Build(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
                      std::initializer_list<const char*> attributes, std::string& error) {
    // Only the address is kept, so the function table must outlive this object: the destructor
    // calls through it.
    gl_ = &gl;
    const GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.glDeleteShader(vs);
        return false;
    }
    program_ = gl.glCreateProgram();
    gl.glAttachShader(program_, vs);
    gl.glAttachShader(program_, fs);
    GLuint location = 0;
    // Bindings take effect at the next link, so they come before it. With aPosition, aColor, aSize
    // the locations are 0, 1, 2, which vertex array setup can then rely on.
    for (const char* name : attributes) gl.glBindAttribLocation(program_, location++, name);
    gl.glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(program_, gl.glGetProgramiv, gl.glGetProgramInfoLog);
        gl.glDeleteProgram(program_);
        // Zero keeps the destructor from deleting it again and makes Uniform return -1, a location
        // glUniform calls ignore.
        program_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) const {
    return gl_ && program_ ? gl_->glGetUniformLocation(program_, name) : -1;
}

void GlProgram::Use() const {
    gl_->glUseProgram(program_);
}

}  // namespace app
