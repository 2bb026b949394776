/*
 * Writes log lines to stderr, to an optional file and to any live LogCapture. Everything goes
 * through write, which feeds the captures, holds back long runs of identical lines and leaves
 * output and file rotation to emit. All of it shares one Sinks object, and its mutex is taken by
 * the public functions; the helpers that receive a Sinks& expect it to be held already.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace wb::log {
namespace {

struct Sinks {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    // Counted by hand as lines are written and set from the file's real size in openFile.
    std::uintmax_t fileBytes = 0;
    Level stderrLevel = Level::Debug;
    std::vector<LogCapture*> captures;
    // The line before, and how often it came again in a row since.
    std::string last;
    Level lastLevel = Level::Debug;
    int repeats = 0;
};

// Built on first use, so logging works even from another static object's constructor.
Sinks& sinks() {
    static Sinks s;
    return s;
}

const char* prefix(Level level) {
    switch (level) {
    case Level::Debug: return "[debug] ";
    case Level::Info: return "[info] ";
    case Level::Warning: return "[warning] ";
    case Level::Error: return "[error] ";
    }
    return "";
}

// Appends to the whole name: "game.log" becomes "game.log.1".
std::filesystem::path rotatedPath(const std::filesystem::path& path) {
    std::filesystem::path out = path;
    out += ".1";
    return out;
}

/// Moves the file aside and begins a new one (or, if it cannot be moved, goes on with it for as long again).
void rotate(Sinks& s) {
    // Closed before the rename because Windows refuses to move a file opened this way.
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, rotatedPath(s.path), ec);
    s.file.open(s.path, ec ? std::ios::app : std::ios::trunc);
    s.fileBytes = 0;
}

void emit(Sinks& s, Level level, std::string_view line) {
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    if (!s.file.is_open()) return;
    // Prefix, text and newline: "ready" at Info takes 7 + 5 + 1 = 13.
    const std::uintmax_t bytes = std::char_traits<char>::length(prefix(level)) + line.size() + 1;
    // An empty file is not rotated, so a line longer than the limit is still written.
    if (s.fileBytes > 0 && s.fileBytes + bytes > kMaxFileBytes) rotate(s);
    s.file << prefix(level) << line << '\n';
    s.file.flush();
    s.fileBytes += bytes;
}

} // namespace

void write(Level level, std::string_view line) {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    // Done before the repeat check, so captures also get the suppressed lines.
    for (LogCapture* c : s.captures)
        c->lines_.emplace_back(line);
    if (level == s.lastLevel && line == s.last) {
        ++s.repeats;
        // The first line and repeats 1 to 9 make ten lines; repeat 10 prints the notice, and later
        // ones print nothing.
        if (s.repeats < kMaxRepeats) emit(s, level, line);
        if (s.repeats == kMaxRepeats) emit(s, level, "… further identical lines suppressed");
        return;
    }
    // With 15 identical lines repeats is 14, and 14 - 10 + 1 = 5 were held back. This is reported
    // at their own level.
    if (s.repeats >= kMaxRepeats)
        emit(s, s.lastLevel,
             "… the line before came " + std::to_string(s.repeats - kMaxRepeats + 1) + " more times");
    s.last = line;
    s.lastLevel = level;
    s.repeats = 0;
    emit(s, level, line);
}

bool openFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    s.file.close();
    s.path = path;
    s.fileBytes = std::filesystem::file_size(path, ec);
    // A file that does not exist yet counts as empty.
    if (ec) s.fileBytes = 0;
    if (s.fileBytes >= kMaxFileBytes)
        rotate(s);
    else
        s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void closeFile() {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    s.file.close();
}

void setStderrLevel(Level minimum) {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

LogCapture::LogCapture() {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

bool LogCapture::contains(std::string_view exactLine) const { return count(exactLine) > 0; }

int LogCapture::count(std::string_view exactLine) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), exactLine));
}

} // namespace wb::log
