#pragma once
// The stand-ins the match-scene tests put in place of the real components: they record what they are asked
// (into a Heard) or count it, instead of showing, playing or calling out.

#include "ads/adsManager.h"
#include "menus/effectController.h"
#include "platform/scene/Scene.h"

#include <string>
#include <utility>
#include <vector>

namespace wb::testing {

/// What the stand-ins heard, in order, with the game time of each call when a scene is given.
struct Heard {
    const Scene* scene = nullptr;
    std::vector<std::pair<std::string, double>> calls;
    void add(std::string what) { calls.emplace_back(std::move(what), scene ? scene->time().time() : 0.0); }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.first == what;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& c : calls)
            n.push_back(c.first);
        return n;
    }
    double at(const std::string& what) const {
        for (const auto& c : calls)
            if (c.first == what) return c.second;
        return -1;
    }
};

struct HeardAds : adsManager {
    Heard* heard = nullptr;
    void requestIntAd() override { heard->add("requestIntAd"); }
    void showIntAd() override { heard->add("showIntAd"); }
};

/// The effect player: counts the coin-spending sound and the two pops, and tells the whistles to `heard`
/// when it has one.
struct HeardEffects : effectController {
    Heard* heard = nullptr;
    int spent = 0;
    int inst = 0, take = 0;
    void coin_spending() override { ++spent; }
    void playPopInst() override { ++inst; }
    void playPopTake() override { ++take; }
    void PlaymacSonu() override { tell("PlaymacSonu"); }
    void PlayhakemDudukKisa() override { tell("PlayhakemDudukKisa"); }

private:
    void tell(const char* what) {
        if (heard) heard->add(what);
    }
};

} // namespace wb::testing
