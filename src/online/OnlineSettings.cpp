/*
 * Supplies the service's address and the hash offset, and lays the config file's entries over the
 * built-in values one by one, so a bad entry leaves the others in force.
 */
#include "online/OnlineSettings.h"

#include "platform/config/ConfigFile.h"
#include "platform/digest/RequestHash.h"

namespace wb {

const OnlineSettings& OnlineSettings::of(const Scene& scene) {
    // Static, so the returned reference stays valid for scenes without the system.
    static const OnlineSettings builtIn;
    const OnlineSettings* s = scene.system<OnlineSettings>();
    return s ? *s : builtIn;
}

bool OnlineSettings::validOrigin(std::string_view origin) {
    std::string_view rest;
    if (origin.starts_with("http://"))
        rest = origin.substr(7);
    else if (origin.starts_with("https://"))
        rest = origin.substr(8);
    else
        return false;
    if (rest.empty()) return false;
    for (char c : rest)
        if (c == '/' || c == '?' || c == '#' || c == '@' || c == '%' || static_cast<unsigned char>(c) <= ' ')
            return false;
    return true;
}

void OnlineSettings::applyConfig(const ConfigFile& config) {
    for (const ConfigFile::Entry* e : config.table(kTable)) {
        const std::string where = "[" + e->table + "] " + e->key;
        if (e->key == "origin" || e->key == "world_cup_origin") {
            if (e->value.type != ConfigFile::Value::Type::String || !validOrigin(e->value.text)) {
                config.warn(*e, where + " = " + e->value.toString() +
                                    " is skipped (expected \"http://host:port\" or \"https://host\")");
                continue;
            }
            (e->key == "origin" ? origin : worldCupOrigin) = e->value.text;
        } else if (e->key == "hash_offset") {
            // The range is checked on the parsed integer before it is narrowed to int, so an
            // oversized number cannot wrap into the valid range.
            if (e->value.type != ConfigFile::Value::Type::Integer || e->value.integer < 0 ||
                e->value.integer > kRequestHashMaxOffset) {
                config.warn(*e, where + " = " + e->value.toString() + " is skipped (expected 0 to 32)");
                continue;
            }
            hashOffset = static_cast<int>(e->value.integer);
        } else {
            config.warn(*e, where + " is skipped: there is no such setting");
        }
    }
}

} // namespace wb
