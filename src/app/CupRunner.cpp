/*
 * Drives cup tournaments by clicking named buttons and stepping game time, with the outcome read
 * back from the settings store. Each cup builds its own store and scene, waits out the menu, then
 * follows one fixed chain of clicks, since each panel must show before its button can be pressed.
 * A helper class turns "click this" into a wait for the button and plays each match by replaying a
 * scripted kick pattern. A match that runs out of time ends its cup early with a partial result,
 * while a button that never shows throws. The text and JSON reports share one wording of the
 * outcomes.
 */
#include "app/CupRunner.h"

#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "content/MatchScene.h"
#include "match/GoalReplay.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "players/PlayerButtonControls.h"
#include "tournaments/CupTournaments.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace wb {

namespace {

constexpr const char* kKickButton = "oneplayer_onebuttonmodeKick";
constexpr double kPanelWait = 15; // s of game time a panel or button may take to show (the fixture's 7 s)

/// A player at the screen: clicks what shows, waits for what is to come, plays a match.
class Player {
public:
    // Only references are kept, so the scene, its components and the human script must outlive the
    // player.
    Player(Scene& scene, MainScript& m, PlayerButtonControls& controls, const HumanScript& human)
        : scene_(scene), m_(m), controls_(controls), human_(human) {}

    // False for a name not in the scene as well as for a button that cannot be pressed yet, so
    // callers can poll before the panel exists.
    bool clickable(const std::string& name) const {
        GameObject* o = scene_.findIncludingInactive(name);
        auto* b = o ? o->getComponent<ui::Button>() : nullptr;
        return b && b->canClick();
    }
    /// Waits until the button can be clicked, then clicks it.
    void click(const std::string& name) {
        if (!waitFor([&] { return clickable(name); }))
            throw std::runtime_error("the cup run found no \"" + name + "\" to press");
        // Looked up again without a null check: the wait ended on a successful test and no frame
        // has run since.
        scene_.findIncludingInactive(name)->getComponent<ui::Button>()->click();
        // One frame lets the scene react before the caller looks at it.
        frames(1);
    }
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that comes true in the last frame still counts. The limit is in game time, not real time.
    bool waitFor(const std::function<bool()>& ready, double seconds = kPanelWait) {
        const double until = scene_.time().time() + seconds;
        while (!ready()) {
            if (scene_.time().time() > until) return false;
            frames(1);
        }
        return true;
    }
    void frames(int n) { HeadlessDriver(scene_).frames(n); }
    /// Through the shop and the match settings, then plays to the decision; false when it ran out of time.
    bool playMatch(double maxSeconds) {
        click("oneplayerStartButton");
        click("matchSettingsStartButton");
        // Checked straight after the click's single frame, so the match must be up by then.
        if (!m_._1player) throw std::runtime_error("the cup match did not start");
        const double start = scene_.time().time();
        bool down = false;
        // The script runs on a frame count that starts at 0 in each match, so the final repeats
        // the semi-final's kick pattern from its beginning.
        for (long frame = 0; !m_.gameEndFlag && scene_.time().time() - start < maxSeconds; ++frame) {
            const bool want = human_.isDown(static_cast<double>(frame) * HeadlessDriver::kFrameSeconds);
            // Only changes are sent: wanted states of up, down, down, up give one press in the
            // second frame and one release in the fourth.
            if (want != down) want ? controls_.press(kKickButton) : controls_.release(kKickButton);
            down = want;
            scene_.frame(HeadlessDriver::kFrameSeconds);
        }
        // The next match starts out assuming the button is up, so a press still held here would
        // otherwise carry over into it.
        if (down) controls_.release(kKickButton);
        return m_.gameEndFlag;
    }

private:
    Scene& scene_;
    MainScript& m_;
    PlayerButtonControls& controls_;
    const HumanScript& human_;
};

} // namespace

// The assets are shared by all cups of the run; each scene is built from the same ones.
CupRunner::CupRunner(MatchRunOptions options, std::shared_ptr<const content::SceneAssets> assets)
    : options_(std::move(options)), assets_(std::move(assets)) {}

CupResult CupRunner::playCup(int index) const {
    CupResult r;
    r.index = index;
    r.tier = options_.cupTier;
    r.seed = MatchRunner::matchSeed(options_.seed, index);
    // Declared before the scene, which keeps a pointer to it, so that the scene is destroyed
    // first.
    MemorySettingsStore store;
    // A returning player's saved game: no first-launch gold or calendar, the lower tiers won once.
    keys::set(store, keys::firstLogin, 1);
    keys::set(store, keys::firstOpenForDailyRew, 1);
    keys::set(store, keys::twoButtonsToggleStatus, 1);
    // Stored inverted: 0 means power-ups are on.
    keys::set(store, keys::powerUpStatus, options_.powerUps ? 0 : 1);
    if (options_.replays) switchReplaysOn(store);
    keys::set(store, keys::adsShowd, -1);
    keys::set(store, keys::currentGold, kSeededGold);
    // Tier 3 gets both marks, tier 2 only the first, tier 1 neither.
    if (r.tier >= 2) keys::set(store, keys::tournament1Completed1Time, 1);
    if (r.tier >= 3) keys::set(store, keys::tournament2Completed1Time, 1);

    Scene scene;
    // The store, the ad provider and the seed are in place before the load, so the scene's objects
    // start out with them.
    scene.setSettings(&store);
    scene.addSystem<InstantAdProvider>(InstantAdProvider::Result::Unsupported);
    scene.random().setSeed(r.seed);
    scene.load(content::matchSceneBuilder(assets_));
    HeadlessDriver(scene).frames(MatchRunner::kMenuFrames);
    GameObject* mainObj = scene.findIncludingInactive(MainScript::kObjectName);
    MainScript* m = mainObj ? mainObj->getComponent<MainScript>() : nullptr;
    GameObject* panel = scene.findIncludingInactive(PlayerButtonControls::kObjectName);
    auto* controls = panel ? panel->getComponent<PlayerButtonControls>() : nullptr;
    if (!m || !controls || !m->cupTournaments)
        throw std::runtime_error("the match scene has no match controller, kick buttons or cups");
    Player player(scene, *m, *controls, options_.human);
    // Clicked only when the panel is open: otherwise the click could wait its full time and throw.
    if (m->dailyRewardOpenFlag) player.click("closeDailyButton");

    // Read before the cup is chosen, because that choice takes the fee.
    r.goldBefore = keys::get(store, keys::currentGold);
    const int claimedBefore = keys::get(store, keys::cupGoldClaimed);
    // Fills in the closing figures on every normal way out, so a cup cut short still reports its
    // gold. The reward is the growth of the claimed total: from 0 to 300 gives 300.
    auto done = [&] {
        r.reward = keys::get(store, keys::cupGoldClaimed) - claimedBefore;
        r.goldAfter = keys::get(store, keys::currentGold);
        r.finished = keys::get(store, keys::isInTournament) == 0;
        if (const GoalReplay* replay = GoalReplay::of(scene)) {
            r.replays = replay->replaysShown();
            r.replaySeconds = replay->secondsShown();
        }
        return r;
    };
    player.click("tournamentButton");
    player.click("cup" + std::to_string(r.tier));
    // The country: one of the 48, by the cup's seed (the game's own random source stays untouched).
    const auto& codes = m->cupTournaments->countriesIOC;
    // The list must not be empty, as its size is the divisor. With 48 codes, seed 100 picks index
    // 4, the fifth.
    r.country = codes.at(static_cast<std::size_t>(r.seed % codes.size()));
    player.click(r.country);
    player.click("fiksturStartbuttonMatch1");
    // Minutes to seconds, granted to each match separately: 5 gives the semi-final 300 s and the
    // final another 300 s.
    const double limit = options_.maxMinutes * 60;
    // Leaves the semi-final without a value, which the reports show as "unfinished".
    if (!player.playMatch(limit)) return done();
    r.semiFinal = keys::get(store, keys::tournamentFirstMatchStatus) == 1;
    // The reward button differs with the match that ended the cup and its result; a lost
    // semi-final is the default.
    std::string claim = "getRewardAfterFirstLoseinTournament";
    if (*r.semiFinal) {
        player.click("startSecondMatchAfterFirstWininTournament");
        if (!player.playMatch(limit)) return done();
        r.final = keys::get(store, keys::tournamentSecondMatchStatus) == 1;
        claim = *r.final ? "getRewardAfterSecondWininTournament" : "getRewardAfterSecondLoseinTournament";
    }
    player.click(claim);
    // The fixture closes and the match is left for the menu 2 s after the claim.
    player.waitFor([&] { return !m->_1player; });
    // A wait that timed out is not an error here; the stored tournament flag decides whether the
    // cup counts as finished.
    return done();
}

// An exception from one cup ends the run and drops the results gathered so far.
std::vector<CupResult> CupRunner::run() const {
    std::vector<CupResult> results;
    for (int i = 0; i < options_.matches; ++i)
        results.push_back(playCup(i));
    return results;
}

namespace {

// Whether the match was reached is asked first, since an unreached and an unfinished one both lack
// a value. After a lost semi-final the final is "not reached"; after a won one it may be
// "unfinished".
const char* outcome(const std::optional<bool>& result, bool reached) {
    if (!reached) return "not reached";
    if (!result) return "unfinished";
    return *result ? "won" : "lost";
}

} // namespace

// Cups are numbered from 1 here, but from 0 in the JSON.
std::string CupRunner::text(const CupResult& r) {
    std::ostringstream out;
    out << "cup " << r.index + 1 << " (tier " << r.tier << ", " << r.country << "): semi-final "
        << outcome(r.semiFinal, true) << ", final " << outcome(r.final, r.semiFinal.value_or(false))
        << "; reward " << r.reward << ", gold " << r.goldBefore << " -> " << r.goldAfter
        << (r.finished ? "" : " (not finished)") << '\n';
    return out.str();
}

std::string CupRunner::json(const MatchRunOptions& options, const std::vector<CupResult>& results) {
    nlohmann::ordered_json doc;
    doc["run"] = {{"mode", "cup"},
                  {"tier", options.cupTier},
                  {"cups", options.matches},
                  {"seed", options.seed},
                  {"human", options.human.text()}};
    // Set explicitly so that a run without cups gives an empty array rather than null.
    doc["cups"] = nlohmann::ordered_json::array();
    for (const CupResult& r : results) {
        doc["cups"].push_back({{"index", r.index},
                               {"tier", r.tier},
                               {"country", r.country},
                               {"semiFinal", outcome(r.semiFinal, true)},
                               {"final", outcome(r.final, r.semiFinal.value_or(false))},
                               {"reward", r.reward},
                               {"goldBefore", r.goldBefore},
                               {"goldAfter", r.goldAfter},
                               {"finished", r.finished}});
        // Present only when replays were asked for; the seconds are rounded to two decimals,
        // 12.346 becoming 12.35.
        if (options.replays)
            doc["cups"].back()["replays"] = {{"count", r.replays},
                                             {"seconds", std::round(r.replaySeconds * 100) / 100}};
    }
    return doc.dump(2) + "\n";
}

} // namespace wb
