#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace wb::log {
namespace {

struct Sinks {
    std::ofstream file;
    Level stderrLevel = Level::Debug;
    std::vector<LogCapture*> captures;
};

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

} // namespace

void write(Level level, std::string_view line) {
    Sinks& s = sinks();
    for (LogCapture* c : s.captures) c->lines_.emplace_back(line);
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << line << '\n';
        s.file.flush();
    }
}

bool openFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    Sinks& s = sinks();
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void closeFile() { sinks().file.close(); }

void setStderrLevel(Level minimum) { sinks().stderrLevel = minimum; }

LogCapture::LogCapture() { sinks().captures.push_back(this); }

LogCapture::~LogCapture() { std::erase(sinks().captures, this); }

bool LogCapture::contains(std::string_view exactLine) const { return count(exactLine) > 0; }

int LogCapture::count(std::string_view exactLine) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), exactLine));
}

} // namespace wb::log
