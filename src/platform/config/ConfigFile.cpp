#include "platform/config/ConfigFile.h"

#include "platform/log/Log.h"
#include "platform/settings/DataDir.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

// Errors come back as a result, not as exceptions; only this file sees toml++.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace wb {

namespace {

// toml++ keeps its nesting of arrays and inline tables within 256, but a dotted name makes one table per
// part and is walked recursively: some 50,000 parts overflow the stack. No name of ours has more than two.
constexpr int kMaxNameParts = 64;

bool isBareKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

/// Past a string starting at i (one of the four kinds), or at the end of an unclosed one.
std::size_t skipString(std::string_view s, std::size_t i) {
    const char quote = s[i];
    const std::string_view triple = quote == '"' ? std::string_view("\"\"\"") : std::string_view("'''");
    const bool multiLine = s.substr(i, 3) == triple;
    i += multiLine ? 3 : 1;
    while (i < s.size()) {
        if (multiLine ? s.substr(i, 3) == triple : s[i] == quote) return i + (multiLine ? 3 : 1);
        if (!multiLine && s[i] == '\n') return i;
        i += s[i] == '\\' && quote == '"' ? 2 : 1;
    }
    return s.size();
}

/// Where a dotted name first has more than kMaxNameParts parts ("a.b.c" has three), if anywhere. Strings
/// and comments are skipped; a number like 1.5 counts as a name of two parts, harmlessly.
std::optional<std::size_t> tooDeepName(std::string_view s) {
    int parts = 0;    // of the name being read
    bool dot = false; // a '.' since its last part
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const std::size_t start = i;
        if (c == '#') {
            while (i < s.size() && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '.' || c == ' ' || c == '\t') {
            dot = dot || (c == '.' && parts > 0);
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            i = skipString(s, i);
        } else if (isBareKeyChar(c)) {
            while (i < s.size() && isBareKeyChar(s[i]))
                ++i;
        } else {
            parts = 0;
            dot = false;
            ++i;
            continue;
        }
        parts = dot ? parts + 1 : 1;
        dot = false;
        if (parts > kMaxNameParts) return start;
    }
    return std::nullopt;
}

ConfigFile::Value valueOf(const toml::node& node) {
    using Type = ConfigFile::Value::Type;
    ConfigFile::Value v;
    if (const auto* s = node.as_string()) {
        v.type = Type::String;
        v.text = s->get();
    } else if (const auto* n = node.as_integer()) {
        v.type = Type::Integer;
        v.integer = n->get();
        v.number = static_cast<double>(v.integer);
    } else if (const auto* f = node.as_floating_point()) {
        v.type = Type::Float;
        v.number = f->get();
    } else if (const auto* b = node.as_boolean()) {
        v.type = Type::Bool;
        v.flag = b->get();
    } else if (const auto* a = node.as_array()) {
        v.type = Type::Array;
        for (const toml::node& item : *a)
            v.items.push_back(valueOf(item));
    } else {
        v.type = Type::Other;
        std::ostringstream out;
        if (const auto* d = node.as_date())
            out << d->get();
        else if (const auto* t = node.as_time())
            out << t->get();
        else if (const auto* dt = node.as_date_time())
            out << dt->get();
        else
            out << "{…}";
        v.text = out.str();
    }
    return v;
}

/// Every value of a table and of the tables in it, with the dotted name of the table it is in.
void collect(const toml::table& table, const std::string& name, std::vector<ConfigFile::Entry>& out) {
    for (auto&& [key, node] : table) {
        if (const toml::table* inner = node.as_table()) {
            collect(*inner, name.empty() ? std::string(key.str()) : name + "." + std::string(key.str()), out);
            continue;
        }
        ConfigFile::Entry e;
        e.table = name;
        e.key = key.str();
        e.value = valueOf(node);
        e.line = static_cast<int>(key.source().begin.line);
        e.column = static_cast<int>(key.source().begin.column);
        out.push_back(std::move(e));
    }
}

std::string position(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return std::to_string(line) + ":" + std::to_string(column);
}

} // namespace

std::string ConfigFile::Value::toString() const {
    switch (type) {
    case Type::String:
        return "\"" + text + "\"";
    case Type::Integer:
        return std::to_string(integer);
    case Type::Float: {
        std::ostringstream out;
        out << number;
        return out.str();
    }
    case Type::Bool:
        return flag ? "true" : "false";
    case Type::Array: {
        std::string out = "[";
        for (std::size_t i = 0; i < items.size(); ++i)
            out += (i ? ", " : "") + items[i].toString();
        return out + "]";
    }
    case Type::Other:
        return text;
    }
    return {};
}

std::filesystem::path ConfigFile::defaultPath() {
    return xdgBaseDir("XDG_CONFIG_HOME", ".config") / "wobbleball" / "config.toml";
}

void ConfigFile::fail(std::string why) {
    entries_.clear();
    errors_.push_back(source_ + ":" + std::move(why) + "; the built-in settings stay");
    log::warning(errors_.back());
}

ConfigFile ConfigFile::parse(std::string_view text, std::string_view source) {
    ConfigFile config;
    config.source_ = source;
    if (text.size() > kMaxBytes) {
        config.fail(" larger than " + std::to_string(kMaxBytes >> 20) + " MB, not read");
        return config;
    }
    if (const auto at = tooDeepName(text)) {
        config.fail(position(text, *at) + ": a dotted name of more than " + std::to_string(kMaxNameParts) +
                    " parts");
        return config;
    }
    toml::parse_result result = toml::parse(text, source);
    if (!result) {
        const toml::parse_error& e = result.error();
        config.fail(std::to_string(e.source().begin.line) + ":" + std::to_string(e.source().begin.column) +
                    ": " + std::string(e.description()));
        return config;
    }
    collect(result.table(), "", config.entries_);
    // toml++ keeps a table's keys sorted by name; readers see them as the file has them
    std::stable_sort(config.entries_.begin(), config.entries_.end(), [](const Entry& a, const Entry& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return config;
}

ConfigFile ConfigFile::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ConfigFile empty;
        empty.source_ = path.string();
        return empty;
    }
    // One byte more than the limit tells a file that is too large, whatever it is (a pipe, a device).
    std::string text(kMaxBytes + 1, '\0');
    std::ifstream in(path, std::ios::binary);
    if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in && !in.eof()) {
        ConfigFile unread;
        unread.source_ = path.string();
        unread.fail(" cannot be read");
        return unread;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text, path.string());
}

std::vector<const ConfigFile::Entry*> ConfigFile::table(std::string_view name) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.table == name) out.push_back(&e);
    return out;
}

const ConfigFile::Value* ConfigFile::find(std::string_view tableName, std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.table == tableName && e.key == key) return &e.value;
    return nullptr;
}

void ConfigFile::warn(const Entry& entry, std::string_view text) const {
    ++warnings_;
    if (warnings_ <= kMaxWarnings)
        log::warning(source_ + ":" + std::to_string(entry.line) + ": " + std::string(text));
    else if (warnings_ == kMaxWarnings + 1)
        log::warning(source_ + ": further warnings suppressed");
}

} // namespace wb
