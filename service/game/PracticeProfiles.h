#pragma once
// The computer's practice profiles: opponents with names and a spread of points, seeded into a fresh
// database so that one person alone can play online. They stand on the boards like players and are marked
// as practice in the database; their points never move but go back to their own start each season.
// Depends on the standard library only.

#include <string>
#include <vector>

namespace wb::service {

struct PracticeProfile {
    std::string name;
    int score;
};

/// `count` profiles with distinct names, points spread around `startScore` (the same every time).
std::vector<PracticeProfile> practiceProfiles(int count, int startScore);

} // namespace wb::service
