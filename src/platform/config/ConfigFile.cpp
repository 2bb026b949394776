#include "platform/config/ConfigFile.h"

#include "platform/log/Log.h"
#include "platform/settings/DataDir.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace wb {

namespace {

bool isBareKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// One pass over the text. Each statement (a [table] line or a key = value) either lands whole or is
/// reported and skipped up to the end of its line (or of the array it opened).
class Parser {
public:
    Parser(std::string_view text, std::vector<ConfigFile::Entry>& entries, std::vector<std::string>& errors,
           std::string_view source)
        : s_(text), entries_(entries), errors_(errors), source_(source) {}

    void run() {
        while (true) {
            skipSpaces();
            if (atEnd()) return;
            const char c = s_[i_];
            if (c == '\n' || c == '\r' || c == '#') {
                skipToNextLine();
                continue;
            }
            const int line = line_;
            depth_ = 0;
            std::string error;
            const bool ok =
                c == '[' ? parseTableHeader(error) && endOfLine(error) : parseKeyValue(error, line);
            if (!ok) {
                // The line where reading stopped: inside an array that runs on, the bad item's own.
                errors_.push_back(std::string(source_) + ":" + std::to_string(line_) + ": " + error);
                recover();
            }
        }
    }

private:
    bool atEnd() const { return i_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[i_]; }
    void advance() {
        if (s_[i_] == '\n') ++line_;
        ++i_;
    }
    void skipSpaces() {
        while (!atEnd() && (s_[i_] == ' ' || s_[i_] == '\t'))
            ++i_;
    }
    void skipToNextLine() {
        while (!atEnd() && s_[i_] != '\n')
            ++i_;
        if (!atEnd()) advance();
    }
    /// Inside arrays: spaces, line ends and comments.
    void skipSpacesAndLines() {
        while (!atEnd()) {
            const char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                advance();
            else if (c == '#')
                while (!atEnd() && s_[i_] != '\n')
                    ++i_;
            else
                return;
        }
    }
    /// After an error: the rest of the line, and of any array still open (so its other lines are not
    /// read as keys of their own).
    void recover() {
        bool inString = false;
        while (!atEnd()) {
            const char c = s_[i_];
            if (c == '\n' && (depth_ == 0 || inString)) {
                if (depth_ == 0) {
                    advance();
                    return;
                }
                inString = false;
            } else if (c == '"' || c == '\'') {
                inString = !inString;
            } else if (!inString && c == '[') {
                ++depth_;
            } else if (!inString && c == ']' && depth_ > 0) {
                --depth_;
            } else if (!inString && c == '#') {
                while (!atEnd() && s_[i_] != '\n')
                    ++i_;
                continue;
            }
            advance();
        }
    }
    bool endOfLine(std::string& error) {
        skipSpaces();
        if (atEnd()) return true;
        const char c = s_[i_];
        if (c == '#' || c == '\n' || c == '\r') return true; // the main loop skips the rest
        error = "unexpected text after the value";
        return false;
    }

    bool parseTableHeader(std::string& error) {
        ++i_;
        if (peek() == '[') {
            error = "arrays of tables ([[…]]) are not read";
            return false;
        }
        skipSpaces();
        std::string name;
        while (!atEnd() && (isBareKeyChar(s_[i_]) || s_[i_] == '.'))
            name += s_[i_++];
        skipSpaces();
        if (name.empty() || peek() != ']') {
            error = "a table name is letters, digits, '_', '-' and '.' between [ and ]";
            return false;
        }
        ++i_;
        table_ = std::move(name);
        return true;
    }

    bool parseKey(std::string& key, std::string& error) {
        const char c = peek();
        if (c == '"' || c == '\'') return parseString(key, error);
        while (!atEnd() && isBareKeyChar(s_[i_]))
            key += s_[i_++];
        if (key.empty()) {
            error = "expected a key";
            return false;
        }
        return true;
    }

    bool parseKeyValue(std::string& error, int line) {
        ConfigFile::Entry entry;
        entry.table = table_;
        entry.line = line;
        if (!parseKey(entry.key, error)) return false;
        skipSpaces();
        if (peek() == '.') {
            error = "dotted keys are not read; use a [table]";
            return false;
        }
        if (peek() != '=') {
            error = "expected '=' after the key \"" + entry.key + "\"";
            return false;
        }
        ++i_;
        skipSpaces();
        if (!parseValue(entry.value, error) || !endOfLine(error)) return false;
        for (const ConfigFile::Entry& e : entries_)
            if (e.table == entry.table && e.key == entry.key) {
                error = "\"" + entry.key + "\" is set twice; the first (line " + std::to_string(e.line) +
                        ") stays";
                return false;
            }
        entries_.push_back(std::move(entry));
        return true;
    }

    bool parseValue(ConfigFile::Value& v, std::string& error) {
        const char c = peek();
        if (c == '"' || c == '\'') {
            v.type = ConfigFile::Value::Type::String;
            return parseString(v.text, error);
        }
        if (c == '[') return parseArray(v, error);
        if (c == '{') {
            error = "inline tables are not read";
            return false;
        }
        std::string word;
        while (!atEnd() && !isDelimiter(s_[i_]))
            word += s_[i_++];
        if (word == "true" || word == "false") {
            v.type = ConfigFile::Value::Type::Bool;
            v.flag = word == "true";
            return true;
        }
        if (parseNumber(word, v)) return true;
        error = word.empty() ? "expected a value" : "cannot read the value " + word;
        return false;
    }

    static bool isDelimiter(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ']' || c == '#';
    }

    static bool parseNumber(const std::string& word, ConfigFile::Value& v) {
        std::string digits;
        char previous = '\0';
        for (char ch : word) {
            if (ch == '_') {
                if (previous < '0' || previous > '9') return false; // underscores only between digits
            } else {
                digits += ch;
            }
            previous = ch;
        }
        if (digits.empty() || previous == '_') return false;
        const char* first = digits.data() + (digits[0] == '+' ? 1 : 0);
        const char* last = digits.data() + digits.size();
        if (digits.find_first_of(".eE") == std::string::npos) {
            std::int64_t n = 0;
            const auto r = std::from_chars(first, last, n);
            if (r.ec != std::errc() || r.ptr != last) return false;
            v.type = ConfigFile::Value::Type::Integer;
            v.integer = n;
            v.number = static_cast<double>(n);
            return true;
        }
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        if (r.ec != std::errc() || r.ptr != last) return false;
        v.type = ConfigFile::Value::Type::Float;
        v.number = d;
        return true;
    }

    bool parseArray(ConfigFile::Value& v, std::string& error) {
        v.type = ConfigFile::Value::Type::Array;
        ++i_;
        ++depth_;
        while (true) {
            skipSpacesAndLines();
            if (atEnd()) {
                error = "the array is not closed with ]";
                return false;
            }
            if (peek() == ']') break;
            ConfigFile::Value item;
            if (!parseValue(item, error)) return false;
            v.items.push_back(std::move(item));
            skipSpacesAndLines();
            if (peek() == ',') {
                ++i_;
                continue;
            }
            if (peek() != ']') {
                error = "expected ',' or ']' in the array";
                return false;
            }
        }
        ++i_;
        --depth_;
        return true;
    }

    bool parseString(std::string& out, std::string& error) {
        const char quote = s_[i_++];
        if (s_.substr(i_, 2) == std::string_view(quote == '"' ? "\"\"" : "''")) {
            error = "multi-line strings are not read";
            return false;
        }
        while (true) {
            if (atEnd() || s_[i_] == '\n') {
                error = "the string is not closed";
                return false;
            }
            const char c = s_[i_++];
            if (c == quote) return true;
            if (c != '\\' || quote == '\'') {
                out += c;
                continue;
            }
            if (!parseEscape(out, error)) return false;
        }
    }

    bool parseEscape(std::string& out, std::string& error) {
        const char e = peek();
        if (atEnd()) return false;
        ++i_;
        switch (e) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 'u':
        case 'U': {
            const std::size_t n = e == 'u' ? 4 : 8;
            std::uint32_t cp = 0;
            const std::string_view hex = s_.substr(i_, n);
            const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
            if (hex.size() != n || r.ptr != hex.data() + hex.size() || cp > 0x10FFFF ||
                (cp >= 0xD800 && cp <= 0xDFFF)) {
                error = "bad \\u escape in a string";
                return false;
            }
            i_ += n;
            appendUtf8(out, cp);
            return true;
        }
        default:
            error = std::string("unknown escape \\") + e + " in a string";
            return false;
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
    int depth_ = 0; // arrays open in the statement being read
    std::string table_;
    std::vector<ConfigFile::Entry>& entries_;
    std::vector<std::string>& errors_;
    std::string_view source_;
};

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
    }
    return {};
}

std::filesystem::path ConfigFile::defaultPath() {
    return xdgBaseDir("XDG_CONFIG_HOME", ".config") / "wobbleball" / "config.toml";
}

ConfigFile ConfigFile::parse(std::string_view text, std::string_view source) {
    ConfigFile config;
    config.source_ = source;
    Parser(text, config.entries_, config.errors_, source).run();
    for (const std::string& e : config.errors_)
        log::warning(e);
    return config;
}

ConfigFile ConfigFile::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ConfigFile empty;
        empty.source_ = path.string();
        return empty;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ConfigFile unread;
        unread.source_ = path.string();
        unread.errors_.push_back(path.string() + ": cannot be read; the built-in settings stay");
        log::warning(unread.errors_.back());
        return unread;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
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

} // namespace wb
