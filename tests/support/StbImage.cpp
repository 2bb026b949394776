// stb's PNG reader for the screenshot tests, compiled in this one file (without our warnings: it is not
// our code).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
