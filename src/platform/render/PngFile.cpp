/*
 * Hands the picture's bytes to stb_image_write, whose implementation is compiled here, and reports
 * an empty picture or a failed write through the error text.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace wb {

bool PngFile::write(const Image& image, const std::filesystem::path& path, std::string& error) {
    if (image.empty()) {
        error = "there is no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.pixels().data(),
                        image.width() * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace wb
