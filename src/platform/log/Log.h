#pragma once
// The developer log: the game's own log lines (many quoted exactly by the design) go to stderr and to a log
// file, never to the player. Tests capture lines with LogCapture to assert them word for word.
// The log cannot fill a disk: past kMaxFileBytes the file moves to "<name>.1" (replacing the one before)
// and a new one begins, and a line written more than kMaxRepeats times in a row reaches stderr and the
// file only that often (captures still see every line). Lines may come from several threads.
// Depends on nothing but the standard library.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wb::log {

enum class Level { Debug, Info, Warning, Error };

inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;
inline constexpr int kMaxRepeats = 10;

/// Writes one line. The text is kept exactly as given; sinks add their own prefix.
void write(Level level, std::string_view line);
inline void debug(std::string_view line) { write(Level::Debug, line); }
inline void info(std::string_view line) { write(Level::Info, line); }
inline void warning(std::string_view line) { write(Level::Warning, line); }
inline void error(std::string_view line) { write(Level::Error, line); }

/// Appends every later line to this file (created with its folders; one already past kMaxFileBytes is
/// moved aside first). Returns false if it cannot be opened.
bool openFile(const std::filesystem::path& path);
void closeFile();
/// Lines below this level are not written to stderr (the file and captures get every line).
void setStderrLevel(Level minimum);

/// Collects every line written while it lives (nested captures each see all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view exactLine) const;
    int count(std::string_view exactLine) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
};

} // namespace wb::log
