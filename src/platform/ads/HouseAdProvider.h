#pragma once
// Our own advertising network: every placement is the same built-in placeholder video, a full-screen
// promotion of the game drawn with UI widgets and animated by code on real time (a ball bouncing across a
// pitch stripe under the game's name and a line about it), with the seconds left in a corner and a skip
// button that appears a few seconds in. It ends Completed when it has run its length, Skipped when the
// player skips it (the button, or the back key once the button shows), and it fails to show when it cannot:
// before initialisation, for a placement never loaded, or while a video already shows.
//
// While it plays it holds the screen, as a network's video suspends a phone's app: the scene beneath stands
// still (no game time, physics, sequences, tweens or components; its sound paused), input goes only to
// the video, and the video's widgets sit on top of every other at kTopDepth and survive a reload of the
// scene. Answers come at the next frame's input phase, so the game hears "completed" only once it runs
// again.
//
//     scene.addSystem<HouseAdProvider>(scene, HouseAdProvider::Promotion{"WOBBLEBALL", "…"});
//
// Depends on platform/ads, platform/scene, platform/ui and platform/input; never includes game code.

#include "platform/ads/AdNetwork.h"

#include <set>
#include <string>

namespace wb {

class GameObject;
namespace ui {
class Button;
class Label;
class Sprite;
} // namespace ui

class HouseAdProvider : public AdNetwork {
public:
    /// What the video promotes: the game's name and a line about it.
    struct Promotion {
        std::string title;
        std::string line;
    };

    static constexpr double kVideoSeconds = 15;    // s of real time a video runs unless skipped
    static constexpr double kSkipAfterSeconds = 5; // s before the skip button shows
    static constexpr int kTopDepth = 1'000'000;    // over every panel of the game
    static constexpr const char* kVideoName = "houseAdVideo";
    static constexpr const char* kSkipButtonName = "houseAdSkipButton";
    static constexpr const char* kCountdownName = "houseAdCountdown";

    HouseAdProvider(Scene& scene, Promotion promotion);

    double videoSeconds = kVideoSeconds;
    double skipAfterSeconds = kSkipAfterSeconds;

    bool isSupported() const override { return true; }
    void setPrivacy(const std::string& category, const std::string& key, const std::string& value) override;
    void initialize(const std::string& gameId, bool testMode,
                    std::shared_ptr<AdInitListener> listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placement, std::shared_ptr<AdLoadListener> listener) override;
    void show(const std::string& placement, std::shared_ptr<AdShowListener> listener) override;
    void hideBanner() override {} // the house shows no banner

    bool isShowing() const { return showing_; }
    /// Whole seconds left, as the corner shows them (0 when nothing shows).
    int secondsLeft() const;
    bool canSkip() const { return showing_ && elapsed_ >= skipAfterSeconds; }
    /// Ends the video as skipped, once the skip button shows; false before or when nothing shows.
    bool skip();

    bool holdsScreen() const override { return showing_; }
    void suspendedFrame(Scene& scene, double realDelta) override;

private:
    void makeVideo();
    void animate();
    void finish(AdCompletion state);

    Scene& scene_;
    Promotion promotion_;
    bool initialized_ = false;
    std::set<std::string, std::less<>> loaded_; // the house video is built in: once loaded, it stays ready
    bool showing_ = false;
    double elapsed_ = 0; // real seconds the video has run
    std::string placement_;
    std::shared_ptr<AdShowListener> listener_;

    GameObject* video_ = nullptr;
    GameObject* ball_ = nullptr;
    GameObject* ballShadow_ = nullptr;
    GameObject* title_ = nullptr;
    ui::Label* countdown_ = nullptr;
    ui::Sprite* progress_ = nullptr; // a bar along the foot of the screen, full at the end
    ui::Button* skipButton_ = nullptr;
    GameObject* skipHint_ = nullptr;
    ui::Label* skipHintText_ = nullptr;
};

} // namespace wb
