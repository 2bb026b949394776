#include "app/CommandLine.h"

#include <charconv>

namespace wb {

namespace {

constexpr int kMaxMatches = 1'000'000;
constexpr int kMaxJobs = 1024;
constexpr double kMaxMinutes = 10'000; // a week of game time: beyond any sane match

template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    MatchRunOptions run;
    bool modeGiven = false;
    std::string runFlag; // the first flag seen that only the match runner reads
    bool humanPresses = false;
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
            if (!parseNumber(v, n) || n < 0)
                return fail("--frames: \"" + v + "\" is not a whole number >= 0");
            cl.frames = n;
        } else if (name == "--seed") {
            std::string v;
            std::uint64_t s = 0;
            if (!takeValue(v)) return fail("--seed needs a number");
            if (!parseNumber(v, s)) return fail("--seed: \"" + v + "\" is not a whole number >= 0");
            cl.seed = s;
            cl.seedGiven = true;
        } else if (name == "--mode") {
            std::string v;
            if (!takeValue(v)) return fail("--mode needs cpu-vs-cpu, one-player or two-players");
            const auto mode = matchModeFromName(v);
            if (!mode) return fail("--mode: \"" + v + "\" is not cpu-vs-cpu, one-player or two-players");
            run.mode = *mode;
            modeGiven = true;
        } else if (name == "--matches") {
            std::string v;
            if (!takeValue(v)) return fail("--matches needs a number of matches");
            if (!parseNumber(v, run.matches) || run.matches < 1 || run.matches > kMaxMatches)
                return fail("--matches: \"" + v + "\" is not a whole number from 1 to " +
                            std::to_string(kMaxMatches));
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--jobs") {
            std::string v;
            if (!takeValue(v)) return fail("--jobs needs a number of threads");
            if (!parseNumber(v, run.jobs) || run.jobs < 1 || run.jobs > kMaxJobs)
                return fail("--jobs: \"" + v + "\" is not a whole number from 1 to " +
                            std::to_string(kMaxJobs));
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--max-minutes") {
            std::string v;
            if (!takeValue(v)) return fail("--max-minutes needs a number of game minutes");
            if (!parseNumber(v, run.maxMinutes) || !(run.maxMinutes > 0) || run.maxMinutes > kMaxMinutes)
                return fail("--max-minutes: \"" + v + "\" is not a number of minutes above 0 and up to " +
                            std::to_string(static_cast<int>(kMaxMinutes)));
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--human") {
            std::string v, why;
            if (!takeValue(v)) return fail("--human needs never or hold:period (e.g. 0.3:0.8)");
            const auto script = HumanScript::parse(v, why);
            if (!script) return fail("--human: " + why);
            run.human = *script;
            humanPresses = script->presses();
            if (runFlag.empty()) runFlag = name;
        } else if ((name == "--endless" || name == "--json") && !inlineValue) {
            (name == "--endless" ? run.endless : run.json) = true;
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--power-ups" && !inlineValue) {
            run.powerUps = true; // for headless matches and for a screenshot's match alike
        } else if (name == "--screenshot") {
            std::string v;
            if (!takeValue(v) || v.empty()) return fail("--screenshot needs a file name");
            cl.screenshot = std::filesystem::path(v);
        } else if (name == "--press") {
            std::string v, why;
            if (!takeValue(v))
                return fail("--press needs a script, e.g. 1.0:twoplayersBlue_onebuttonmodeKick:down");
            auto script = PressScript::parse(v, why);
            if (!script) return fail("--press: " + why);
            cl.press = std::move(*script);
        } else if (name == "--scene") {
            std::string v;
            if (!takeValue(v)) return fail("--scene needs a scene name: practice2d");
            if (!parseScene(v, cl)) return cl;
        } else if (name == "--data-dir") {
            std::string v;
            if (!takeValue(v) || v.empty()) return fail("--data-dir needs a folder");
            cl.dataDir = std::filesystem::path(v);
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (cl.screenshot) {
        if (cl.headless) return fail("--screenshot draws in a window; leave out --headless");
        if (!cl.frames || *cl.frames < 1) return fail("--screenshot needs --frames N (1 or more)");
        if (cl.storeDump) return fail("--screenshot and --store-dump do not go together");
    }
    if (cl.press && cl.storeDump) return fail("--press and --store-dump do not go together");
    if (!checkScene(cl, modeGiven)) return cl;
    if (!modeGiven) {
        if (!runFlag.empty()) return fail(runFlag + " needs --mode");
        if (run.powerUps) return fail("--power-ups needs --mode");
        return cl;
    }
    if (cl.screenshot) {
        // A screenshot of a match: one match started as the menu starts it, drawn in the window.
        if (!runFlag.empty())
            return fail(runFlag + " is for headless matches; leave it out with --screenshot");
        cl.screenshotMode = run.mode;
        cl.screenshotPowerUps = run.powerUps;
        return cl;
    }
    if (cl.press) return fail("--mode presses through --human; leave out --press");
    if (!cl.headless) return fail("--mode needs --headless: matches are played without a window");
    if (cl.frames) return fail("--mode plays whole matches; leave out --frames");
    if (cl.storeDump) return fail("--mode and --store-dump do not go together");
    if (humanPresses && run.mode == MatchMode::CpuVsCpu)
        return fail("--human: a cpu-vs-cpu match has no human side");
    run.seed = cl.seed;
    cl.matchRun = run;
    return cl;
}

bool CommandLine::parseScene(const std::string& value, CommandLine& cl) {
    if (value != kPractice2dScene) {
        cl.error = "--scene: \"" + value + "\" is not a scene of the game (practice2d)";
        return false;
    }
    cl.scene = value;
    return true;
}

bool CommandLine::checkScene(CommandLine& cl, bool modeGiven) {
    if (!cl.scene) return true;
    if (modeGiven || cl.storeDump) {
        cl.error =
            std::string("--scene and ") + (modeGiven ? "--mode" : "--store-dump") + " do not go together";
        return false;
    }
    return true;
}

std::string CommandLine::usage() {
    return "usage: wobbleball [options]\n"
           "  --headless        run without a window or sound\n"
           "  --frames N        run N frames, then exit\n"
           "  --seed S          seed of the game's random source (same seed, same game)\n"
           "  --data-dir DIR    where the saved game and the log live\n"
           "                    (default: $XDG_DATA_HOME/wobbleball or ~/.local/share/wobbleball)\n"
           "  --store-dump      print every saved key with its type and value, then exit\n"
           "  --screenshot FILE draw --frames N frames in a window (each 1/60 s, nothing waits) and write\n"
           "                    the last one to FILE as a PNG\n"
           "  --screenshot FILE --mode MODE   the same, of a match of that mode started as the menu\n"
           "                    starts it (after 10 frames of menu), with a saved game in memory\n"
           "  --press SCRIPT    timed presses of named buttons, entries TIME:NAME[:ACTION] apart by commas:\n"
           "                    TIME in seconds from the first frame, NAME a kick button or any UI button\n"
           "                    (e.g. twoplayersBlue_onebuttonmodeKick), ACTION down, up or click "
           "(default),\n"
           "                    e.g. "
           "1.0:twoplayersBlue_onebuttonmodeKick:down,1.3:twoplayersBlue_onebuttonmodeKick:up\n"
           "  --scene NAME      open on that scene instead of the menu: practice2d (the flat practice\n"
           "                    pitch: Space kicks, Right Arrow punches, Escape goes to the menu)\n"
           "  --help            show this help\n"
           "\n"
           "headless matches (the saved game is never touched):\n"
           "  --headless --mode MODE   play whole matches and print their statistics;\n"
           "                    MODE is cpu-vs-cpu, one-player (human Blue) or two-players (both human)\n"
           "  --matches N       matches to play (default 1), each in a fresh scene\n"
           "  --seed S          with the match number, seeds every match: the same seed prints the same\n"
           "  --endless         endless mode: play to 500 goals (mind --max-minutes)\n"
           "  --power-ups       power-ups on (off by default; also for a --screenshot of a --mode)\n"
           "  --human SCRIPT    how human sides press their one button: never (default), or\n"
           "                    hold:period in seconds, e.g. 0.3:0.8 (down 0.3 s of every 0.8 s)\n"
           "  --jobs J          play J matches at once on J threads (same results as one)\n"
           "  --max-minutes M   stop a match after M minutes of game time as unfinished (default 15)\n"
           "  --json            print one JSON object instead of text\n";
}

} // namespace wb
