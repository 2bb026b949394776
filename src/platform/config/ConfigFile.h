#pragma once
// The game's config file: built-in defaults live with whoever reads a value; this file only overrides
// them. It is read once at start from $XDG_CONFIG_HOME/wobbleball/config.toml (~/.config/… when unset).
//
// The file is TOML, read by toml++ and handed on as flat entries: each value with the name of the table
// it is in ("keys" for a key of [keys], "" before the first table; a nested table's name is dotted, as
// "a.b"). A file that is not TOML, or larger than 1 MB, counts as missing: the built-in settings stay and
// one line says why (with the line and column of a syntax error). Whether an entry means anything is up to
// its reader, which reports a bad one through warn() and skips it, so one typo costs one entry; warn()
// stops after a screenful, so a huge file of bad entries cannot flood the log. A missing file is no error.
// Depends on the standard library, platform/log and platform/settings (for the XDG folders) only; toml++
// stays inside ConfigFile.cpp.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class ConfigFile {
public:
    /// Past this size a file is not read at all.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    /// warn() writes this many lines of a file, then one line that it stops.
    static constexpr int kMaxWarnings = 20;

    struct Value {
        /// Other: a date or time, or a table inside an array; no reader takes those.
        enum class Type { String, Integer, Float, Bool, Array, Other };
        Type type = Type::String;
        std::string text; // String; Other as written
        std::int64_t integer = 0;
        double number = 0; // Float (Integer values fill it too)
        bool flag = false;
        std::vector<Value> items; // Array

        /// The value as it would be written in the file, for log lines.
        std::string toString() const;
    };
    struct Entry {
        std::string table; // "" before the first [table]
        std::string key;
        Value value;
        int line = 0;   // 1-based, where the key is
        int column = 0; // 1-based
    };

    /// $XDG_CONFIG_HOME/wobbleball/config.toml, else ~/.config/wobbleball/config.toml.
    static std::filesystem::path defaultPath();

    /// Reads the file; a missing file gives an empty config. A file that cannot be read is logged as a
    /// warning naming it (and the line and column of a syntax error), kept in errors(), and gives no
    /// entries.
    static ConfigFile load(const std::filesystem::path& path);
    /// Parses text; `source` names it in the log lines.
    static ConfigFile parse(std::string_view text, std::string_view source = "config");

    /// Entries in file order.
    const std::vector<Entry>& entries() const { return entries_; }
    /// Entries of one table, in file order.
    std::vector<const Entry*> table(std::string_view name) const;
    const Value* find(std::string_view table, std::string_view key) const;
    /// Why the file was not read: empty, or one line.
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& source() const { return source_; }

    /// Logs a reader's complaint about an entry as a warning, "<source>:<line>: <text>"; after
    /// kMaxWarnings of them, one line that the rest are suppressed, then nothing.
    void warn(const Entry& entry, std::string_view text) const;

private:
    void fail(std::string why);

    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
    std::string source_;
    mutable int warnings_ = 0;
};

} // namespace wb
