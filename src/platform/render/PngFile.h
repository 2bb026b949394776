#pragma once
// Writing a picture to a PNG file (screenshots).

#include "platform/render/Image.h"

#include <filesystem>
#include <string>

namespace wb {

class PngFile {
public:
    /// Writes the picture; false with `error` set when it cannot.
    static bool write(const Image& image, const std::filesystem::path& path, std::string& error);
};

} // namespace wb
