// Declares the GL functions themselves, before GlFunctions.h asks for types only.
#include <GLES3/gl3.h>

#include "app/web/WebGlLookup.h"

#include <cstring>

#include "app/desktop/GlFunctions.h"

namespace app {

void* WebGlLookup(const char* name) {
#define SKIFF_GL_ADDRESS(type, function) \
    if (std::strcmp(name, #function) == 0) return reinterpret_cast<void*>(&::function);
    SKIFF_GL_FUNCTIONS(SKIFF_GL_ADDRESS)
#undef SKIFF_GL_ADDRESS
    return nullptr;
}

}  // namespace app
