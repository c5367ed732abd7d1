/*
 * Fills the GL function pointers by name through the caller's lookup, and supplies each shader's
 * opening lines.
 */
#include "app/desktop/GlFunctions.h"

namespace app {

bool GlFunctions::Load(void* (*lookup)(const char*), std::string& missing) {
#define SKIFF_GL_LOAD(type, name)                 \
    name = reinterpret_cast<type>(lookup(#name)); \
    if (!name) {                                  \
        missing = #name;                          \
        return false;                             \
    }
    // Expands to one lookup per listed function; a null returns at once, leaving later pointers
    // unchanged.
    SKIFF_GL_FUNCTIONS(SKIFF_GL_LOAD)
#undef SKIFF_GL_LOAD
    return true;
}

const char* GlFunctions::ShaderHeader() const {
    // GLSL wants #version before any other code, so this text goes first.
    return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace app
