#pragma once
// What the service's config file (TOML) can set, with the built-in values. A key that is unknown, of the
// wrong type or out of range stops the start with a message naming it: a service must not run on a setting
// it misread.
// Depends on the standard library only; ServiceConfig.cpp reads the file with toml++.

#include <cstdint>
#include <filesystem>
#include <string>

namespace wb::service {

struct RateLimits {
    int devicePerMinute = 120; // requests of one verified device or player; the game's busiest screen asks 4
    int deviceBurst = 60;      // requests a device may send at once before the per-minute rate counts
    int unknownPerMinute = 60; // requests of one address whose hash matches no one
    int registrationsPerHour = 10; // nickname registrations from one address
    int sessionsPerHour = 120;     // World Cup session ids from one address
};

struct ServiceConfig {
    int hashOffset = 7;                 // where the request hash's 32-character window starts, 0..32
    int seasonDays = 30;                // length of a season
    int startScore = 1000;              // every player's points at a season's start
    int practiceProfiles = 60;          // computer profiles seeded into a fresh database
    int scoreChange = 25;               // points won by a win, lost by a loss, a forfeit or leaving
    int minMatchSeconds = 20;           // a result reported sooner after startGame is refused
    int leaverTimeoutSeconds = 1800;    // a match not reported by then counts as left
    int onlineWindowSeconds = 600;      // a device seen this recently counts as online
    std::int64_t worldCupSeed = 2026;   // seeds the World Cup matches nobody reported
    int worldCupSessionSeconds = 21600; // a World Cup session id expires after this
    int postgresPoolSize = 8;           // connections to PostgreSQL each service process keeps at most
    RateLimits rate;
};

/// Reads the file over the built-in values. Throws std::runtime_error naming the key or line at fault.
ServiceConfig loadServiceConfig(const std::filesystem::path& path);
/// The same from text (`source` names it in messages).
ServiceConfig parseServiceConfig(const std::string& text, const std::string& source = "config");

} // namespace wb::service
