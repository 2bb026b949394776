#include "game/PracticeProfiles.h"

#include <algorithm>
#include <random>

namespace wb::service {
namespace {

constexpr const char* kFirstParts[] = {"Swift", "Wobbly", "Iron", "Lucky",  "Floppy", "Rapid",  "Silent",
                                       "Brave", "Jolly",  "Sly",  "Mighty", "Dizzy",  "Golden", "Crafty"};
constexpr const char* kSecondParts[] = {"Keeper",   "Striker", "Boots",  "Header",  "Volley",
                                        "Dribbler", "Sweeper", "Winger", "Captain", "Legend",
                                        "Rocket",   "Panther", "Falcon", "Tiger"};
constexpr int kSpread = 400; // practice points lie within this of the start, so every player finds some near

} // namespace

std::vector<PracticeProfile> practiceProfiles(int count, int startScore) {
    std::vector<std::string> names;
    for (const char* first : kFirstParts)
        for (const char* second : kSecondParts)
            names.push_back(std::string(first) + second);
    std::mt19937 random(20261225u); // fixed, so every fresh database gets the same opponents
    std::shuffle(names.begin(), names.end(), random);
    std::uniform_int_distribution<int> offset(-kSpread, kSpread);
    std::vector<PracticeProfile> profiles;
    for (int i = 0; i < count; ++i) {
        const auto round = static_cast<std::size_t>(i) / names.size();
        std::string name = names[static_cast<std::size_t>(i) % names.size()];
        if (round > 0) name += std::to_string(round + 1); // 14 characters at most before the number
        profiles.push_back({name, std::max(0, startScore + offset(random))});
    }
    return profiles;
}

} // namespace wb::service
