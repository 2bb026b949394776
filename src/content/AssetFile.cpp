#include "content/AssetFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wb::content {

std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("WOBBLEBALL_ASSETS"); env && *env) return env;
    return WB_ASSETS_DIR;
}

std::string readAssetText(const std::string& name, std::string& error) {
    const std::filesystem::path path = assetsDir() / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace wb::content
