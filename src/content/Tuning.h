#pragma once
// The play values of assets/tuning.json (each documented there), read once when the match scene is built.

#include "match/PenaltyShootout.h"
#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace wb::content {

struct Tuning {
    Vec2 balanceUpLimits{0, 90};
    Vec2 balanceDownLimits{270, 360};
    float spammingBalanceForce = 1.5f;
    float ziplamaFactorGoalkeeper = 8800;
    float ziplamaFactorStriker = 7600;
    float ziplama_factorGK_ = 9000;
    Vec3 transformPower{0, 0, 1.6f};
    Vec3 tekmeYemeFactor{0, 0, 2600};
    Vec3 shadowProjectorFollowVector{0.3f, 0, 0.3f};
    Vec3 centerOffMassAhead{0, 0, 0}; // m; z is ahead of the figure (mirrored for Red)
    float vector3UpY = 1.16f;
    float balance_factor = -50;
    float playerGoalAuterForce = 1.06f;

    float ballRadius = 0.22f;
    float ballFriction = 0.5f;
    PhysicsMaterial::Combine ballBounceCombine = PhysicsMaterial::Combine::Maximum;
    Vec3 gkCritShootVector{0, 1.35f, 1.6f};
    Vec3 strikerCritShootVector{0, 1.1f, 1.5f};
    bool externalEffectsStriker = true;

    float matchTimeScale = 1; // MainScript::_timeScale

    PenaltyShootout::Settings penalty; // the shoot-out's own values ("penalty")

    std::vector<int> dailyRewards{25, 50, 75, 100, 150, 200, 300}; // DailyRewards::rewards, gold per day
    /// The price texts of uniforms 1 to 39 (Customization::formaFiyatListesiGold from entry 1 on); a text
    /// that is no whole number leaves its uniform unbuyable.
    std::vector<std::string> uniformPrices;
};

std::optional<Tuning> parseTuning(const std::string& json, std::string& error);

} // namespace wb::content
