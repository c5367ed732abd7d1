#pragma once

namespace app {

/// The address of the WebGL 2 function `name` as the module links it (null when it is not one
/// the renderers use): GlFunctions loads through it, with none of the slow lookups by name that
/// the browser's own address lookup would route every call through.
void* WebGlLookup(const char* name);

}  // namespace app
