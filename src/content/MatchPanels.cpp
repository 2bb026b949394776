#include "content/MatchPanels.h"

#include "ads/AdManager_RewardedVideo.h"
#include "ads/kestro_ads.h"
#include "economy/Customization.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/GoldRewards.h"
#include "match/InMatchMenu.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "menus/MomentShare.h"
#include "menus/SaveNotice.h"
#include "online/OnlineOperations.h"
#include "platform/ui/OperationRegistry.h"
#include "tournaments/CupTournaments.h"
#include "tournaments/globalWorldCup.h"

#include <string>

namespace wb::content {

namespace {

template <class... Owners> void tables(ui::OperationRegistry& registry, Scene& /*scene*/) {
    (registry.add(Owners::operations()), ...);
}

/// The online screens look their operations up themselves.
void onlineScreens(ui::OperationRegistry& registry, Scene& scene) {
    Scene* s = &scene;
    registry.addLookup([s](std::string_view name) { return onlineOperation(*s, std::string(name)); });
}

// A button may name an operation of any row's components; a name is looked up in the rows' order and the
// first component that has it wins (no two share a name).
constexpr MatchPanel kPanels[] = {
    {"ui/controls.json", nullptr},
    {"ui/hud.json", tables<MainScript, InMatchMenu>},
    {"ui/menu.json", tables<MainMenuScript>},
    {"ui/panels.json", tables<MomentShare>},
    {"ui/gold.json", tables<GoldRewards, DailyRewardsInterface, AdManager_RewardedVideo>},
    {"ui/shop.json", tables<Customization>},
    {"ui/ads.json", tables<kestro_ads>},
    {"ui/online.json", onlineScreens},
    {"ui/notice.json", tables<SaveNotice>},
    {"ui/cups.json", tables<CupTournaments>}, // the flag buttons call pickCountry themselves
    {"ui/worldcup.json", tables<globalWorldCup>}, // the country buttons call countryButtonClicked
};

} // namespace

std::span<const MatchPanel> matchPanels() {
    return kPanels;
}

} // namespace wb::content
