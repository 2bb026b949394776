/*
 * Runs the game in a child process that leaves a log and a PNG in a temporary folder, then copies
 * both into a Picture, so the folder can go before the tests sample pixels. Lookups by canvas
 * point go through the pixel lookup, which holds the bounds check.
 */
#include "app/ScreenshotRun.h"

#include "support/XvfbRerun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stb/stb_image.h>
#include <unistd.h>

namespace wb::testing {

bool haveXvfb() {
    return haveXvfbRun();
}

Color Picture::at(int x, int y) const {
    // An empty picture has width 0, so every lookup ends here and rgb is never indexed.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are packed, three bytes a pixel: (2, 1) at width 1280 starts at byte 3846.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

Color Picture::atCanvas(float x, float y) const {
    // Canvas (-639.5, 359.5) becomes (0.5, 0.5), which truncates to the top left pixel.
    return at(static_cast<int>(x + kShotWidth / 2.0f), static_cast<int>(kShotHeight / 2.0f - y));
}

Picture screenshot(const std::string& args, int& status) {
    static int runs = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("wb-shot-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    // Servers are looked for from a number of this process's own.
    const std::string server = std::to_string(100 + ::getpid() % 30000);
    const auto log = dir / "run.log";
    const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -n " + server +
                            " -s \"-screen 0 1280x720x24\" " + std::string(WB_GAME_BINARY) + " --data-dir " +
                            dir.string() + " --screenshot " + file.string() + " " + args + " >" +
                            log.string() + " 2>&1";
    const int st = std::system(cmd.c_str());
    // -1 stands for a shell that did not exit normally, such as one killed by a signal.
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    Picture pic;
    if (std::FILE* f = std::fopen(log.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, f))
            pic.log.append(buf, n);
        std::fclose(f);
    }
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 3);
    if (data) {
        pic.rgb.assign(data, data + static_cast<std::size_t>(pic.width) * pic.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(dir);
    return pic;
}

} // namespace wb::testing
