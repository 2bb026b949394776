#pragma once
// The promotion panel of another game of ours, shown over the menu when the match scene starts: 0.3 s in it
// reads the stored "adsShowd", the number of coming starts on which the panel is skipped. At 0 it shows
// the panel (fading in over 0.75 s) unless the daily reward calendar is open (or a match has already
// started); above 0 it counts one start
// down and shows nothing; below 0 it never shows. The panel closes (reklamKapa: faded out over 0.25 s and
// deactivated 0.25 s later) or opens the promoted game's store page in the browser (linkOpeningOnStore),
// then closes.
//
// The store page is the [ads] store_url setting (AdSettings); it opens through the application, which opens
// only web addresses. On its own scene object, active from the start, so that its check can run while the
// panel is still hidden.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Operation.h"

#include <string>

namespace wb {

class GameObject;

class kestro_ads : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<kestro_ads>& operations();
    static constexpr const char* kObjectName = "kestro_ads";
    static constexpr const char* kCheck = "adsCheck"; // the check's sequence
    static constexpr double kCheckDelay = 0.3;        // s after the scene starts
    static constexpr float kFadeIn = 0.75f;           // s
    static constexpr float kFadeOut = 0.25f;          // s
    static constexpr double kOffDelay = 0.25;         // s: a closed panel is deactivated this late

    GameObject* AdsUnitInGamePanel = nullptr; // the panel
    GameObject* AdsUnitInGame = nullptr;      // its content
    // A promotion record's fields. Nothing fetches records: the store link is the configured page.
    std::string adsStoreURL;
    std::string adsName;
    std::string adsImageURLLandscape;
    std::string adsImageURLPortrait;
    std::string adsStatus;

    void start() override;
    Sequence adsCheck();
    /// The close button.
    void reklamKapa();
    /// The store button: opens the promoted game's store page, then closes.
    void linkOpeningOnStore();

private:
    Sequence panelDeaktif(GameObject* panel);
    /// Neither the daily reward calendar nor a match covers the menu.
    bool menuIsFree() const;
};

} // namespace wb
