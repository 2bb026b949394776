/*
 * Plays a home-made placeholder video in place of a real advertisement and reports to listeners as
 * a network would. A placement has to pass through initialize() and load() before show() accepts
 * it; show() then builds the widgets, and suspendedFrame() moves the clock and redraws until the
 * video is skipped or runs out. Both ends go through finish(), which removes the widgets and
 * reports the result. One video runs at a time, described by showing_, elapsed_ and the widget
 * pointers. Answers are posted, so no listener is called from inside the call that asked.
 */
#include "platform/ads/HouseAdProvider.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wb {

namespace {

// The picture, in canvas units: a night-blue screen, a mown pitch stripe across its lower half, a ball
// bouncing across it from left to right, the game's name above.
constexpr Color kScreen{0.04f, 0.06f, 0.14f, 1};
constexpr Color kSky{0.07f, 0.11f, 0.26f, 1};
constexpr Color kGrass{0.17f, 0.55f, 0.22f, 1};
constexpr Color kGrassLight{0.22f, 0.64f, 0.27f, 1};
constexpr Color kLine{0.95f, 0.97f, 1, 1};
constexpr Color kTagYellow{1, 0.8f, 0.15f, 1};
constexpr float kStripeY = -120; // centre of the pitch stripe
constexpr float kStripeHeight = 200;
constexpr float kGround = -95; // where the ball lands, on the stripe
constexpr float kBallSize = 90;
constexpr float kBounceHeight = 210; // top of a bounce above the ground
// Four hops of 0.8 s fit one crossing of 3.2 s, so the ball is on the ground at the moment it
// jumps back to the left edge.
constexpr double kBounceSeconds = 0.8;
constexpr double kCrossingSeconds = 3.2; // the ball crosses the screen in this time, then comes in again
constexpr float kCrossing = 1500;        // from off the left edge to off the right

constexpr Vec3 kCornerCountdown{575, 310, 0};
constexpr Vec3 kSkipPlace{500, -300, 0};
constexpr Vec2 kSkipSize{240, 70};

ui::Sprite& rect(Scene& scene, const char* name, GameObject* parent, Vec3 at, Vec2 size, Color colour,
                 const char* sprite = "") {
    ui::Sprite& s = ui::makeSprite(scene, name, parent, at, sprite, size);
    s.color = colour;
    return s;
}

ui::Label& text(Scene& scene, const char* name, GameObject* parent, Vec3 at, std::string words, float size,
                Color colour) {
    ui::Label& l = ui::makeLabel(scene, name, parent, at, std::move(words));
    l.fontSize = size;
    l.color = colour;
    return l;
}

} // namespace

// The scene is kept by reference and must outlive the provider.
HouseAdProvider::HouseAdProvider(Scene& scene, Promotion promotion)
    : scene_(scene), promotion_(std::move(promotion)) {}

void HouseAdProvider::setPrivacy(const std::string& category, const std::string& key,
                                 const std::string& value) {
    log::debug("house ads: privacy " + category + "." + key + " = " + value);
}

void HouseAdProvider::initialize(const std::string& gameId, bool testMode,
                                 std::shared_ptr<AdInitListener> listener) {
    if (gameId.empty()) {
        // The listener is captured by value, which keeps it alive until the answer has been
        // delivered. A refused call leaves initialized_ as it was.
        post([listener] {
            if (listener) listener->onInitializationFailed(AdError::InvalidArgument, "no game identifier");
        });
        return;
    }
    // Set at once, not when the answer arrives, so a load() later in the same frame is already
    // accepted.
    initialized_ = true;
    log::debug("house ads: initialised for " + gameId + (testMode ? " (test mode)" : ""));
    post([listener] {
        if (listener) listener->onInitializationComplete();
    });
}

void HouseAdProvider::load(const std::string& placement, std::shared_ptr<AdLoadListener> listener) {
    if (!initialized_) {
        post([listener, placement] {
            if (listener) listener->onAdFailedToLoad(placement, AdError::NotInitialized, "not initialised");
        });
        return;
    }
    // Nothing is fetched; the name is only remembered. Loading a placement twice leaves one entry
    // but still answers both calls.
    loaded_.insert(placement);
    post([listener, placement] {
        if (listener) listener->onAdLoaded(placement);
    });
}

void HouseAdProvider::show(const std::string& placement, std::shared_ptr<AdShowListener> listener) {
    // This lambda may capture by reference because it runs only inside show(). The posted one runs
    // after show() has returned, so it needs its own copies.
    const auto fail = [&](AdError error) {
        log::debug("house ads: cannot show " + placement + ": " + std::string(toString(error)));
        post([listener, placement, error] {
            if (listener) listener->onShowFailure(placement, error, std::string(toString(error)));
        });
    };
    if (!initialized_) return fail(AdError::NotInitialized);
    // Refused before any state is touched, so the running video keeps its clock, placement and
    // listener.
    if (showing_) return fail(AdError::AlreadyShowing);
    if (!loaded_.contains(placement)) return fail(AdError::NotReady);
    showing_ = true;
    elapsed_ = 0;
    placement_ = placement;
    listener_ = std::move(listener);
    makeVideo();
    // Drawn once right away, because makeVideo() leaves the countdown and hint texts empty and the
    // progress bar at zero width.
    animate();
    log::debug("house ads: showing " + placement);
    // Takes a copy of listener_, since finish() still needs the member for the closing answer.
    post([l = listener_, placement] {
        if (l) l->onShowStart(placement);
    });
}

int HouseAdProvider::secondsLeft() const {
    if (!showing_) return 0;
    // Rounds up, so 4.2 s left reads 5. The small tolerance absorbs rounding error in the summed
    // time: 3.0000000001 s left reads 3, not 4.
    return std::max(0, static_cast<int>(std::ceil(videoSeconds - elapsed_ - 1e-9)));
}

// Shared by the skip button and the back key, so both obey the same waiting time.
bool HouseAdProvider::skip() {
    if (!canSkip()) return false;
    finish(AdCompletion::Skipped);
    return true;
}

// Runs on real time, since the video holds the scene beneath it suspended. The back key is checked
// before the end of the video, so pressing it on the very last frame counts as skipped.
void HouseAdProvider::suspendedFrame(Scene& scene, double realDelta) {
    if (!showing_) return;
    elapsed_ += std::clamp(realDelta, 0.0, Time::kMaximumDeltaTime); // a hitch does not eat the video
    if (canSkip() && Input::of(scene).backPressed()) {
        skip();
        return;
    }
    // Many small frame times can add up to a hair less than the full length; the tolerance saves
    // an extra frame.
    if (elapsed_ >= videoSeconds - 1e-9) {
        finish(AdCompletion::Completed);
        return;
    }
    animate();
}

void HouseAdProvider::finish(AdCompletion state) {
    showing_ = false;
    if (video_) scene_.destroy(*video_);
    // The pointers are cleared together with the widgets they refer to; a null video_ is also what
    // makes animate() return early.
    video_ = ball_ = ballShadow_ = title_ = skipHint_ = nullptr;
    countdown_ = nullptr;
    progress_ = nullptr;
    skipButton_ = nullptr;
    skipHintText_ = nullptr;
    log::debug("house ads: " + placement_ + " " + std::string(toString(state)));
    // Answers are handed out in the order posted, so onShowStart, posted by show(), comes before
    // this one even if both fall due in the same frame.
    post([l = std::move(listener_), placement = placement_, state] {
        if (l) l->onShowComplete(placement, state);
    });
    listener_.reset();
}

// Builds everything under one root, so that finish() has a single object to destroy. Widgets that
// change while playing are kept in members for animate(); the rest are made and left alone.
void HouseAdProvider::makeVideo() {
    Scene& s = scene_;
    ui::Panel& root = ui::makePanel(s, kVideoName, nullptr);
    root.width = ui::kCanvasWidth;
    root.height = ui::kCanvasHeight;
    root.depth = kTopDepth;
    video_ = &root.gameObject();
    s.keepOnReload(*video_); // the video plays on over a reload, as it would over the app

    // Far past the canvas: a window of another shape shows no game at its sides. As a sprite it also
    // catches every touch that misses the skip button.
    rect(s, "houseAdScreen", video_, {0, 0, 0}, {6000, 6000}, kSky);
    // Its centre lies at -3220 and it is 6000 high, so its top edge meets the bottom of the stripe
    // at -220.
    rect(s, "houseAdFloor", video_, {0, kStripeY - kStripeHeight / 2 - 3000, 0}, {6000, 6000}, kScreen);
    constexpr int kTiles = 19;
    constexpr float kTile = 160;
    for (int i = 0; i < kTiles; ++i) {
        // Centres the row on zero: tile 0 lies at -1440, tile 9 at 0 and tile 18 at 1440.
        const float x = (static_cast<float>(i) - (kTiles - 1) / 2.0f) * kTile;
        rect(s, "houseAdStripe", video_, {x, kStripeY, 0}, {kTile, kStripeHeight},
             i % 2 ? kGrass : kGrassLight);
    }
    rect(s, "houseAdLine", video_, {0, kStripeY + kStripeHeight / 2, 0}, {6000, 6}, kLine);
    rect(s, "houseAdLine", video_, {0, kStripeY - kStripeHeight / 2, 0}, {6000, 6}, kLine);
    ballShadow_ = &rect(s, "houseAdBallShadow", video_, {0, kGround - 4, 0}, {kBallSize * 0.9f, 16},
                        {0, 0, 0, 0.35f}, "ball_icon")
                       .gameObject();
    ball_ =
        &rect(s, "houseAdBall", video_, {0, kGround, 0}, {kBallSize, kBallSize}, {1, 1, 1, 1}, "ball_icon")
             .gameObject();

    ui::Label& title = text(s, "houseAdTitle", video_, {0, 235, 0}, promotion_.title, 110, {1, 1, 1, 1});
    title.shadow = true;
    title_ = &title.gameObject();
    text(s, "houseAdText", video_, {0, 130, 0}, promotion_.line, 34, {1, 0.88f, 0.35f, 1}).shadow = true;

    // The corner marks of a video: "AD" on the left, the seconds left on the right.
    GameObject& tag =
        rect(s, "houseAdTag", video_, {-575, 318, 0}, {84, 46}, kTagYellow, "buttonWhite").gameObject();
    text(s, "houseAdTagText", &tag, {0, 0, 0}, "AD", 26, {0.1f, 0.08f, 0.02f, 1});
    GameObject& corner =
        rect(s, "houseAdCountdownBox", video_, kCornerCountdown, {78, 78}, {0, 0, 0, 0.7f}, "buttonWhite")
            .gameObject();
    countdown_ = &text(s, kCountdownName, &corner, {0, 0, 0}, "", 40, {1, 1, 1, 1});
    ui::Sprite& progress =
        rect(s, "houseAdProgress", video_, {-ui::kCanvasWidth / 2, -356, 0}, {0, 8}, kTagYellow);
    // With the pivot on the left edge, widening the bar makes it grow to the right only.
    progress.pivot = {0, 0.5f};
    progress_ = &progress;

    // Until the skip button shows, a dim box in its place counts down to it.
    skipHint_ = &rect(s, "houseAdSkipHint", video_, kSkipPlace, kSkipSize, {0, 0, 0, 0.6f}, "buttonWhite")
                     .gameObject();
    skipHintText_ = &text(s, "houseAdSkipHintText", skipHint_, {0, 0, 0}, "", 28, {1, 1, 1, 0.75f});
    skipButton_ = &ui::makeButton(s, kSkipButtonName, video_, kSkipPlace, kSkipSize);
    skipButton_->onClick.add([this] { skip(); });
    text(s, "houseAdSkipText", &skipButton_->gameObject(), {0, 0, 0}, "SKIP \u25B6", 30, {1, 1, 1, 1});
    // The button shares its place with the hint and starts hidden; animate() swaps the two once
    // skipping is allowed.
    skipButton_->gameObject().setActive(false);
}

// Computes the whole picture from elapsed_ alone, so nothing drifts from frame to frame and an
// uneven frame rate does no harm.
void HouseAdProvider::animate() {
    if (!video_) return;
    const double t = elapsed_;
    constexpr double kPi = std::numbers::pi;
    // The ball hops along the stripe; it squashes as it lands and its shadow shrinks as it rises.
    const float across = static_cast<float>(std::fmod(t, kCrossingSeconds) / kCrossingSeconds);
    // The absolute sine touches zero every 0.8 s and peaks halfway. At t = 0.4 the ball is 210 up
    // and an eighth of the way across, at x = -562.5.
    const float hop = static_cast<float>(std::abs(std::sin(kPi * t / kBounceSeconds)));
    const float height = kBounceHeight * hop;
    const float x = -kCrossing / 2 + kCrossing * across;
    // Only the last 40 units above the ground squash the ball: 15% on landing, 7.5% at height 20,
    // none from 40 up.
    const float squash = std::max(0.0f, 1 - height / 40) * 0.15f;
    // The centre drops with the squash so that the lower edge stays on the ground: on landing it
    // lies at -95 + 45 * 0.85 = -56.75.
    ball_->transform().setLocalPosition({x, kGround + kBallSize / 2 * (1 - squash) + height, 0});
    ball_->transform().setLocalScale({1 + squash, 1 - squash, 1});
    // The shadow goes from full size on the ground to 0.45 at the top of a hop.
    const float lift = 1 - 0.55f * hop;
    ballShadow_->transform().setLocalPosition({x, kGround - 4, 0});
    ballShadow_->transform().setLocalScale({lift, lift, 1});
    title_->transform().setLocalScale(Vec3(1 + 0.03f * static_cast<float>(std::sin(2 * kPi * t / 1.6))));

    countdown_->setText(std::to_string(secondsLeft()));
    progress_->width = ui::kCanvasWidth * static_cast<float>(std::min(1.0, t / videoSeconds));
    const bool skippable = canSkip();
    skipButton_->gameObject().setActive(skippable);
    skipHint_->setActive(!skippable);
    if (!skippable) {
        // Rounded up like secondsLeft(), and held at 1 or more so the hint does not read 0 while
        // skipping is still refused.
        const int wait = static_cast<int>(std::ceil(skipAfterSeconds - t - 1e-9));
        skipHintText_->setText("SKIP IN " + std::to_string(std::max(1, wait)));
    }
}

} // namespace wb
