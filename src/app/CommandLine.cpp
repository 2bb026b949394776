/*
 * Turns the program's arguments into one CommandLine, with error set at the first problem found.
 * One static table of flags feeds both parse and usage, so the help lists the same flags that the
 * parser knows. CLI11 only splits the text; parse then reads the options, checks each value by
 * itself, and checks the combinations last, since flags may come in any order. The outcome is a
 * plain start, a screenshot, an online run in onlineRun or a headless run in matchRun, and the
 * last two are never both set.
 */
#include "app/CommandLine.h"

#include "online/OnlineSettings.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace wb {

namespace {

constexpr int kMaxMatches = 1'000'000;
constexpr const char* kCupMode = "cup"; // --mode cup: whole cup tournaments instead of matches
constexpr int kMaxJobs = 1024;
constexpr double kMaxMinutes = 10'000; // a week of game time: beyond any sane match

// Succeeds only when the whole text is one number in range for T: from_chars must report no error
// and stop exactly at the end. "12" passes; "12x" stops at the x and fails, as do "", " 12" and
// "+12". The locale plays no part. A minus sign is refused for unsigned types, so a seed of "-1"
// fails here without a range check by the caller.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

const char* const kGeneral = "options";
const char* const kMatches = "headless matches (--headless --mode MODE; the saved game is never touched)";

/// A flag of the program: CLI11 splits the arguments (--flag value, --flag=value), we read each value,
/// in the order given, and say in our own words what is wrong with it.
struct Flag {
    const char* name;
    // Also decides how the flag is registered: text makes it an option that takes a value, nullptr
    // a bare switch, for which parse refuses the "=value" form.
    const char* value; // its placeholder in the help; nullptr for a flag that takes none
    const char* needs; // what to say when the value is missing
    const char* group;
    const char* help;
};

// A flag added here is accepted and shown in the help at once, but it does nothing until the loop
// in parse has a branch for its name. Rows with a value also need a text in needs, which parse
// shows when the value is missing at the end of the line.
const Flag kFlags[] = {
    {"--headless", nullptr, "", kGeneral, "run without a window or sound"},
    {"--frames", "N", "--frames needs a number of frames", kGeneral, "run N frames, then exit"},
    {"--seed", "S", "--seed needs a number", kGeneral,
     "seed of the game's random source (same seed, same game); with the match\n"
     "number, seeds every headless match: the same seed prints the same"},
    {"--data-dir", "DIR", "--data-dir needs a folder", kGeneral,
     "where the saved game and the log live\n"
     "(default: $XDG_DATA_HOME/wobbleball or ~/.local/share/wobbleball)"},
    {"--store-dump", nullptr, "", kGeneral, "print every saved key with its type and value, then exit"},
    {"--screenshot", "FILE", "--screenshot needs a file name", kGeneral,
     "draw --frames N frames in a window (each 1/60 s, nothing waits) and write\n"
     "the last one to FILE as a PNG; with --mode MODE, of a match of that mode\n"
     "started as the menu starts it (after 10 frames of menu), on a saved game\n"
     "in memory"},
    {"--press", "SCRIPT", "--press needs a script, e.g. 1.0:twoplayersBlue_onebuttonmodeKick:down", kGeneral,
     "timed presses of named buttons, entries TIME:NAME[:ACTION] apart by commas:\n"
     "TIME in seconds from the first frame, NAME a kick button or any UI button\n"
     "(e.g. twoplayersBlue_onebuttonmodeKick), ACTION down, up or click (default),\n"
     "e.g. 1.0:twoplayersBlue_onebuttonmodeKick:down,\n"
     "     1.3:twoplayersBlue_onebuttonmodeKick:up"},
    {"--scene", "NAME", "--scene needs a scene name: practice2d", kGeneral,
     "open on that scene instead of the menu: practice2d (the flat practice\n"
     "pitch: Space kicks, Right Arrow punches, Escape goes to the menu)"},
    {"--service", "URL", "--service needs an origin, e.g. http://127.0.0.1:8420", kGeneral,
     "the game service's origin (scheme, host and port), over the config file's"},
    {"--help", nullptr, "", kGeneral, "show this help"},
    {"--mode", "MODE", "--mode needs cpu-vs-cpu, one-player, two-players, penalty, cup or online", kMatches,
     "play whole matches and print their statistics; MODE is cpu-vs-cpu,\n"
     "one-player (human Blue), two-players (both human) or penalty (a\n"
     "shoot-out, human Blue against the computer); cup plays whole cup\n"
     "tournaments of --tier N (--matches is the number of cups); online plays\n"
     "against the service through the online screens, on the saved game of\n"
     "--data-dir, registering first when it has no identity"},
    {"--tier", "N", "--tier needs a cup tier: 1, 2 or 3", kMatches,
     "the cup tier --mode cup plays: 1 (amateur), 2 (senior) or 3 (master)"},
    {"--room", "N", "--room needs 1, 2 or 3", kMatches, "the room of --mode online (default 1)"},
    {"--matches", "N", "--matches needs a number of matches", kMatches,
     "matches to play (default 1), each in a fresh scene"},
    {"--endless", nullptr, "", kMatches, "endless mode: play to 500 goals (mind --max-minutes)"},
    {"--power-ups", nullptr, "", kMatches,
     "power-ups on (off by default; also for a --screenshot of a --mode)"},
    {"--replays", nullptr, "", kMatches,
     "the replays toggle on: each goal but the last shows again (also for a\n"
     "--screenshot of a --mode); the statistics say how many and how long"},
    {"--human", "SCRIPT", "--human needs never or hold:period (e.g. 0.3:0.8)", kMatches,
     "how human sides press their one button: never (default), or\n"
     "hold:period in seconds, e.g. 0.3:0.8 (down 0.3 s of every 0.8 s)"},
    {"--jobs", "J", "--jobs needs a number of threads", kMatches,
     "play J matches at once on J threads (same results as one)"},
    {"--max-minutes", "M", "--max-minutes needs a number of game minutes", kMatches,
     "stop a match after M minutes of game time as unfinished (default 15)"},
    {"--json", nullptr, "", kMatches, "print one JSON object instead of text"},
};

/// The program's flags in CLI11; each keeps the texts it was given.
void addFlags(CLI::App& app) {
    app.set_help_flag(); // ours is in the table: a help request is read like any other flag
    app.allow_extras();  // an unknown flag is ours to report
    for (const Flag& f : kFlags) {
        // Both spellings of help belong to one option whose only long name is "help", so -h
        // reaches parse as --help and needs no branch of its own.
        const std::string name = f.name == std::string_view("--help") ? "-h,--help" : f.name;
        CLI::Option* o = f.value ? app.add_option(name)->type_name(f.value) : app.add_flag(name);
        // TakeLast lets a flag be repeated instead of being refused by CLI11: with "--frames 10
        // --frames 20", 20 counts.
        o->description(f.help)->group(f.group)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
}

// The name must match exactly, dashes included. The result points into the static table, so it
// stays valid; nullptr means that no such flag exists.
const Flag* flagNamed(std::string_view name) {
    for (const Flag& f : kFlags)
        if (name == f.name) return &f;
    return nullptr;
}

} // namespace

// Works in stages: refuse values given to bare switches, let CLI11 split the rest, read every
// value, then check the combinations. Locals such as run, tier and onlineRoom collect what was
// read and go into the result only once the mode is known. Each failure returns at once, so one
// message is reported even when several things are wrong.
CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    MatchRunOptions run;
    bool modeGiven = false;
    std::string runFlag; // the first flag seen that only the match runner reads
    bool humanPresses = false;
    bool online = false;
    int onlineRoom = 0; // 0: --room not given
    bool cupMode = false;
    int tier = 0;
    // Returns a copy of cl as filled so far: fields read before the failure keep their values, so
    // error has to be looked at before anything else in the result.
    auto fail = [&cl](std::string why) {
        cl.error = std::move(why);
        return cl;
    };
    // A flag without a value given one ("--headless=yes") is no flag of ours, as CLI11 would take it.
    for (const std::string& a : args)
        if (const auto eq = a.find('='); eq != std::string::npos)
            if (const Flag* f = flagNamed(std::string_view(a).substr(0, eq)); f && !f->value)
                return fail("unknown option \"" + a + "\"");
    // The first argument is the description, left empty; the second is the program name for the
    // help.
    CLI::App app("", "wobbleball");
    addFlags(app);
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // The one thing CLI11 itself refuses in our flags: a value missing at the end of the line.
        const std::string last = args.empty() ? "" : args.back().substr(0, args.back().find('='));
        // The "=..." part was cut off above so that the bare name can be looked up. A line ending
        // in "--seed" finds that row and answers "--seed needs a number"; when no row with a value
        // matches, CLI11's own message is used.
        const Flag* f = flagNamed(last);
        return fail(f && f->value ? f->needs : e.what());
    }
    // Stray words land here as well as unknown flags, because the program takes no positional
    // arguments. Only the first of them is reported.
    if (const auto extra = app.remaining(); !extra.empty())
        return fail("unknown option \"" + extra[0] + "\"");
    for (const CLI::Option* o : app.parse_order()) {
        // CLI11 keeps long names without their dashes; they are put back so that the comparisons
        // and messages below use the name as typed.
        const std::string name = "--" + o->get_lnames().front();
        // The last value given is the one read. Bare switches pass through here too, but their
        // branches do not look at v.
        const std::string v = o->results().empty() ? "" : o->results().back();
        if (name == "--headless") {
            cl.headless = true;
        } else if (name == "--store-dump") {
            cl.storeDump = true;
        } else if (name == "--help") {
            cl.help = true;
        } else if (name == "--frames") {
            // Signed on purpose: "-5" parses and is then refused by the range check with the same
            // message as text that is no number. 0 is accepted here, though a screenshot asks for
            // at least 1 further down.
            long n = 0;
            if (!parseNumber(v, n) || n < 0)
                return fail("--frames: \"" + v + "\" is not a whole number >= 0");
            cl.frames = n;
        } else if (name == "--seed") {
            std::uint64_t s = 0;
            if (!parseNumber(v, s)) return fail("--seed: \"" + v + "\" is not a whole number >= 0");
            cl.seed = s;
            cl.seedGiven = true;
        } else if (name == "--mode" && v == "online") {
            // Online is kept in a flag of its own instead of run.mode. This branch has to stand
            // before the general --mode branch, which would clear the flag and look the name up
            // among the match modes.
            online = true;
            cupMode = false;
            modeGiven = true;
        } else if (name == "--service") {
            if (!OnlineSettings::validOrigin(v))
                return fail("--service: \"" + v + "\" is no origin such as http://127.0.0.1:8420");
            cl.service = v;
        } else if (name == "--room") {
            if (v != "1" && v != "2" && v != "3") return fail("--room: \"" + v + "\" is not 1, 2 or 3");
            // The check above leaves just one digit, so subtracting '0' gives the number: "2"
            // becomes 2. The room is therefore never 0 once given, which keeps 0 free to mean
            // absent.
            onlineRoom = v[0] - '0';
        } else if (name == "--mode") {
            online = false;
            cupMode = v == kCupMode;
            // A cup has no match mode of its own: it travels as OnePlayer, and cupTier, set after
            // the loop, marks the run as a cup. An unknown name gives an empty optional and the
            // error below.
            const auto mode = cupMode ? std::optional(MatchMode::OnePlayer) : matchModeFromName(v);
            if (!mode)
                return fail("--mode: \"" + v +
                            "\" is not cpu-vs-cpu, one-player, two-players, penalty, cup or online");
            run.mode = *mode;
            modeGiven = true;
        } else if (name == "--tier") {
            // Tiers start at 1, so a tier of 0 after the loop can only mean that --tier was not
            // given.
            if (!parseNumber(v, tier) || tier < 1 || tier > 3)
                return fail("--tier: \"" + v + "\" is not a cup tier (1, 2 or 3)");
        } else if (name == "--matches") {
            if (!parseNumber(v, run.matches) || run.matches < 1 || run.matches > kMaxMatches)
                return fail("--matches: \"" + v + "\" is not a whole number from 1 to " +
                            std::to_string(kMaxMatches));
            // Remembers only the first such flag, to name it in a later message: "--matches 5
            // --json" without a mode answers "--matches needs --mode".
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--jobs") {
            if (!parseNumber(v, run.jobs) || run.jobs < 1 || run.jobs > kMaxJobs)
                return fail("--jobs: \"" + v + "\" is not a whole number from 1 to " +
                            std::to_string(kMaxJobs));
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--max-minutes") {
            // Written as !(x > 0) and not x <= 0 because from_chars also reads "nan", for which
            // every comparison is false; this form refuses it. "inf" is caught by the upper limit.
            if (!parseNumber(v, run.maxMinutes) || !(run.maxMinutes > 0) || run.maxMinutes > kMaxMinutes)
                return fail("--max-minutes: \"" + v + "\" is not a number of minutes above 0 and up to " +
                            std::to_string(static_cast<int>(kMaxMinutes)));
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--human") {
            std::string why;
            const auto script = HumanScript::parse(v, why);
            if (!script) return fail("--human: " + why);
            run.human = *script;
            // Kept for after the loop: whether a pressing human fits depends on the mode, which
            // may come later on the line.
            humanPresses = script->presses();
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--endless" || name == "--json") {
            (name == "--endless" ? run.endless : run.json) = true;
            if (runFlag.empty()) runFlag = name;
        } else if (name == "--power-ups") {
            // Does not set runFlag, unlike --endless and the others, because a screenshot of a
            // match refuses every flag recorded there. A missing --mode is checked separately for
            // this flag and for --replays.
            run.powerUps = true; // for headless matches and for a screenshot's match alike
        } else if (name == "--replays") {
            run.replays = true; // likewise
        } else if (name == "--screenshot") {
            if (v.empty()) return fail("--screenshot needs a file name");
            cl.screenshot = std::filesystem::path(v);
        } else if (name == "--press") {
            std::string why;
            auto script = PressScript::parse(v, why);
            if (!script) return fail("--press: " + why);
            cl.press = std::move(*script);
        } else if (name == "--scene") {
            // parseScene has already written the error into cl, so cl is returned as it is.
            if (!parseScene(v, cl)) return cl;
        } else if (name == "--data-dir") {
            if (v.empty()) return fail("--data-dir needs a folder");
            cl.dataDir = std::filesystem::path(v);
        }
    }
    // From here on the flags are judged together. The order of the checks decides which message
    // appears when several combinations are wrong.
    if (cl.screenshot) {
        if (cl.headless) return fail("--screenshot draws in a window; leave out --headless");
        if (!cl.frames || *cl.frames < 1) return fail("--screenshot needs --frames N (1 or more)");
        if (cl.storeDump) return fail("--screenshot and --store-dump do not go together");
    }
    if (cl.press && cl.storeDump) return fail("--press and --store-dump do not go together");
    if (!checkScene(cl, modeGiven)) return cl;
    // Also catches --tier beside any other mode, online included, since cupMode is true only for
    // cup.
    if (tier != 0 && !cupMode) return fail("--tier needs --mode cup");
    if (cupMode) {
        if (tier == 0) return fail("--mode cup needs --tier 1, 2 or 3");
        if (cl.screenshot) return fail("--mode cup plays headless only; leave out --screenshot");
        run.cupTier = tier;
    }
    // Without a mode this is an ordinary start, and flags that only shape a match are refused so
    // that they are not silently ignored.
    if (!modeGiven) {
        if (!runFlag.empty()) return fail(runFlag + " needs --mode");
        if (run.powerUps) return fail("--power-ups needs --mode");
        if (run.replays) return fail("--replays needs --mode");
        return cl;
    }
    // Online runs are settled completely in this block. Their options are copied one by one into
    // OnlineRunOptions, so a new match option does not reach an online run until it is copied here
    // too.
    if (online) {
        if (cl.screenshot) return fail("--mode online is for headless runs; leave out --screenshot");
        if (!cl.headless) return fail("--mode online needs --headless");
        if (cl.frames) return fail("--mode online plays whole matches; leave out --frames");
        if (cl.press) return fail("--mode online presses through --human; leave out --press");
        // An explicit "--jobs 1" passes; only another number contradicts playing one after
        // another.
        if (run.jobs != 1) return fail("--jobs: online matches are played one after another");
        if (run.replays) return fail("--replays: an online run follows the saved game's replays toggle");
        OnlineRunOptions o;
        o.matches = run.matches;
        // Without --room the 0 turns into room 1; "--room 3" stays 3.
        o.room = onlineRoom == 0 ? 1 : onlineRoom;
        o.human = run.human;
        o.json = run.json;
        o.maxMinutes = run.maxMinutes;
        cl.onlineRun = o;
        return cl;
    }
    if (cl.screenshot) {
        // A screenshot of a match: one match started as the menu starts it, drawn in the window.
        if (!runFlag.empty())
            return fail(runFlag + " is for headless matches; leave it out with --screenshot");
        // Only the mode and the two toggles are handed over, and matchRun stays unset. Returning
        // here also skips the checks below, which demand --headless and refuse --frames, both the
        // opposite of what a screenshot needs.
        cl.screenshotMode = run.mode;
        cl.screenshotPowerUps = run.powerUps;
        cl.screenshotReplays = run.replays;
        return cl;
    }
    // What remains is a headless run of matches or cups, so flags belonging to the online run, the
    // window or the store dump are refused one by one.
    if (onlineRoom != 0) return fail("--room needs --mode online");
    if (cl.press) return fail("--mode presses through --human; leave out --press");
    if (!cl.headless) return fail("--mode needs --headless: matches are played without a window");
    if (cl.frames) return fail("--mode plays whole matches; leave out --frames");
    if (cl.storeDump) return fail("--mode and --store-dump do not go together");
    // Asks whether the script really presses, not whether --human was given, so a script without
    // presses is accepted even here.
    if (humanPresses && run.mode == MatchMode::CpuVsCpu)
        return fail("--human: a cpu-vs-cpu match has no human side");
    // Copied only now, when the whole line has been read, so --seed may stand before or after
    // --mode.
    run.seed = cl.seed;
    cl.matchRun = run;
    return cl;
}

// On an unknown name it fills cl.error and returns false, leaving cl.scene unset; the caller then
// just returns cl.
bool CommandLine::parseScene(const std::string& value, CommandLine& cl) {
    if (value != kPractice2dScene) {
        cl.error = "--scene: \"" + value + "\" is not a scene of the game (practice2d)";
        return false;
    }
    cl.scene = value;
    return true;
}

// Passes when no scene was asked for. It runs after the loop because --mode or --store-dump may
// follow --scene; if both are present, the message names --mode.
bool CommandLine::checkScene(CommandLine& cl, bool modeGiven) {
    if (!cl.scene) return true;
    if (modeGiven || cl.storeDump) {
        cl.error =
            std::string("--scene and ") + (modeGiven ? "--mode" : "--store-dump") + " do not go together";
        return false;
    }
    return true;
}

// Builds a second CLI11 app from the same table and parses nothing with it, so the help needs no
// arguments and cannot fail on them. The line breaks in long descriptions are written by hand in
// the table, so the column width set here and those texts have to suit each other.
std::string CommandLine::usage() {
    CLI::App app("", "wobbleball");
    addFlags(app);
    auto format = std::make_shared<CLI::Formatter>();
    format->label("Usage", "usage");
    format->label("OPTIONS", "options");
    format->column_width(24);
    app.formatter(format);
    return app.help();
}

} // namespace wb
