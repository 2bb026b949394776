#include "app/CommandLine.h"

#include <charconv>

namespace wb {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto fail = [&cl](std::string why) {
        cl.error = std::move(why);
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Flags that take a value accept "--flag value" and "--flag=value".
        std::string name = a, value;
        bool inlineValue = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto takeValue = [&](std::string& v) {
            if (inlineValue) {
                v = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        if (name == "--headless" && !inlineValue) {
            cl.headless = true;
        } else if (name == "--store-dump" && !inlineValue) {
            cl.storeDump = true;
        } else if ((name == "--help" || name == "-h") && !inlineValue) {
            cl.help = true;
        } else if (name == "--frames") {
            std::string v;
            long n = 0;
            if (!takeValue(v)) return fail("--frames needs a number of frames");
            if (!parseNumber(v, n) || n < 0) return fail("--frames: \"" + v + "\" is not a whole number >= 0");
            cl.frames = n;
        } else if (name == "--seed") {
            std::string v;
            std::uint64_t s = 0;
            if (!takeValue(v)) return fail("--seed needs a number");
            if (!parseNumber(v, s)) return fail("--seed: \"" + v + "\" is not a whole number >= 0");
            cl.seed = s;
            cl.seedGiven = true;
        } else if (name == "--data-dir") {
            std::string v;
            if (!takeValue(v) || v.empty()) return fail("--data-dir needs a folder");
            cl.dataDir = std::filesystem::path(v);
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    return cl;
}

std::string CommandLine::usage() {
    return "usage: wobbleball [options]\n"
           "  --headless        run without a window or sound\n"
           "  --frames N        run N frames, then exit\n"
           "  --seed S          seed of the game's random source (same seed, same game)\n"
           "  --data-dir DIR    where the saved game and the log live\n"
           "                    (default: $XDG_DATA_HOME/wobbleball or ~/.local/share/wobbleball)\n"
           "  --store-dump      print every saved key with its type and value, then exit\n"
           "  --help            show this help\n";
}

} // namespace wb
