/*
 * Reads TOML text into a config struct that starts out with the built-in values, so a key left out
 * of the file keeps its default. The parsed table is walked recursively, and nested names are
 * joined with dots to look them up in one table of allowed keys. Each entry there holds a range
 * and a setter, and the setter runs after the type and range checks have passed. Syntax errors and
 * bad keys both leave as std::runtime_error that begins with the source name.
 */
#include "ServiceConfig.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <toml++/toml.h>

namespace wb::service {
namespace {

// Both bounds are inclusive. The setter does no checking of its own, so a value must be compared
// with them first.
struct IntKey {
    std::int64_t minimum;
    std::int64_t maximum;
    std::function<void(ServiceConfig&, std::int64_t)> set;
};

// T is deduced from the member, so one helper serves both the int fields and the 64-bit seed. The
// cast to int loses nothing as long as the key's range fits in an int.
template <typename T> std::function<void(ServiceConfig&, std::int64_t)> into(T ServiceConfig::*field) {
    return [field](ServiceConfig& config, std::int64_t value) { config.*field = static_cast<T>(value); };
}

std::function<void(ServiceConfig&, std::int64_t)> intoRate(int RateLimits::*field) {
    return
        [field](ServiceConfig& config, std::int64_t value) { config.rate.*field = static_cast<int>(value); };
}

const std::map<std::string, IntKey>& intKeys() {
    // Stays below the int maximum of 2,147,483,647, which keeps the setters' narrowing casts
    // exact.
    constexpr std::int64_t kBig = 1'000'000'000;
    // Built once, on the first call, and shared afterwards. A new setting needs a row here as well
    // as its field, or its key is refused as unknown.
    static const std::map<std::string, IntKey> keys = {
        {"hash_offset", {0, 32, into(&ServiceConfig::hashOffset)}},
        {"season_days", {1, 3650, into(&ServiceConfig::seasonDays)}},
        {"start_score", {0, kBig, into(&ServiceConfig::startScore)}},
        {"practice_profiles", {24, 10000, into(&ServiceConfig::practiceProfiles)}},
        {"score_change", {0, 10000, into(&ServiceConfig::scoreChange)}},
        {"min_match_seconds", {0, 86400, into(&ServiceConfig::minMatchSeconds)}},
        {"leaver_timeout_seconds", {60, 7 * 86400, into(&ServiceConfig::leaverTimeoutSeconds)}},
        {"online_window_seconds", {1, 86400, into(&ServiceConfig::onlineWindowSeconds)}},
        {"world_cup.seed", {INT64_MIN, INT64_MAX, into(&ServiceConfig::worldCupSeed)}},
        {"world_cup.session_seconds", {60, 7 * 86400, into(&ServiceConfig::worldCupSessionSeconds)}},
        {"postgresql.pool_size", {1, 1000, into(&ServiceConfig::postgresPoolSize)}},
        {"rate.device_per_minute", {1, kBig, intoRate(&RateLimits::devicePerMinute)}},
        {"rate.device_burst", {1, kBig, intoRate(&RateLimits::deviceBurst)}},
        {"rate.unknown_per_minute", {1, kBig, intoRate(&RateLimits::unknownPerMinute)}},
        {"rate.registrations_per_hour", {1, kBig, intoRate(&RateLimits::registrationsPerHour)}},
        {"rate.sessions_per_hour", {1, kBig, intoRate(&RateLimits::sessionsPerHour)}},
    };
    return keys;
}

void apply(ServiceConfig& config, const toml::table& table, const std::string& prefix,
           const std::string& source) {
    for (const auto& [rawKey, node] : table) {
        // Inside [rate], device_burst becomes "rate.device_burst", the form the key table uses.
        const std::string key = prefix + std::string(rawKey.str());
        if (const auto* inner = node.as_table()) {
            apply(config, *inner, key + ".", source);
            continue;
        }
        const auto found = intKeys().find(key);
        if (found == intKeys().end()) throw std::runtime_error(source + ": unknown key \"" + key + "\"");
        const auto value = node.value<std::int64_t>();
        // The type is tested separately because value() can convert, so 2.0 might otherwise pass
        // for an integer.
        if (!node.is_integer() || !value)
            throw std::runtime_error(source + ": \"" + key + "\" must be an integer");
        if (*value < found->second.minimum || *value > found->second.maximum)
            throw std::runtime_error(source + ": \"" + key + "\" must be from " +
                                     std::to_string(found->second.minimum) + " to " +
                                     std::to_string(found->second.maximum));
        found->second.set(config, *value);
    }
}

} // namespace

ServiceConfig parseServiceConfig(const std::string& text, const std::string& source) {
    ServiceConfig config;
    try {
        const toml::table table = toml::parse(text, source);
        apply(config, table, "", source);
    } catch (const toml::parse_error& error) {
        std::ostringstream message;
        message << source << ":" << error.source().begin.line << ": " << error.description();
        throw std::runtime_error(message.str());
    }
    return config;
}

ServiceConfig loadServiceConfig(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the config file " + path.string());
    std::stringstream text;
    // An empty file gives empty text, which parses to an empty table and leaves the built-in
    // values.
    text << file.rdbuf();
    return parseServiceConfig(text.str(), path.string());
}

} // namespace wb::service
