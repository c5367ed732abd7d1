// The code of the stb headers the front end uses, compiled once here (a browser build has no
// libstb to link against).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
