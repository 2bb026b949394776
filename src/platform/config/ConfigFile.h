#pragma once
// The game's config file: built-in defaults live with whoever reads a value; this file only overrides
// them. It is read once at start from $XDG_CONFIG_HOME/wobbleball/config.toml (~/.config/… when unset).
//
// The file is a small part of TOML: [tables] (dotted names are kept as one name), `key = value` with bare
// or quoted keys, values that are strings ("basic" with \" \\ \n \t \r \uXXXX escapes, or 'literal'),
// integers, floats, true/false, and arrays of those (which may run over several lines); # comments.
// A line we cannot read is reported with its line number and skipped, so one typo costs one entry, never
// the whole file; a missing file is no error.
// Depends on the standard library, platform/log and platform/settings (for the XDG folders) only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class ConfigFile {
public:
    struct Value {
        enum class Type { String, Integer, Float, Bool, Array };
        Type type = Type::String;
        std::string text; // String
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
        int line = 0; // 1-based, where the key is
    };

    /// $XDG_CONFIG_HOME/wobbleball/config.toml, else ~/.config/wobbleball/config.toml.
    static std::filesystem::path defaultPath();

    /// Reads the file; a missing file gives an empty config. Each problem is logged as a warning naming
    /// the file and line, and kept in errors().
    static ConfigFile load(const std::filesystem::path& path);
    /// Parses text; `source` names it in the error lines.
    static ConfigFile parse(std::string_view text, std::string_view source = "config");

    const std::vector<Entry>& entries() const { return entries_; }
    /// Entries of one table, in file order.
    std::vector<const Entry*> table(std::string_view name) const;
    const Value* find(std::string_view table, std::string_view key) const;
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& source() const { return source_; }

private:
    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
    std::string source_;
};

} // namespace wb
