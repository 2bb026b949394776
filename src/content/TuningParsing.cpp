#include "content/Tuning.h"

#include <nlohmann/json.hpp>

namespace wb::content {

namespace {

using nlohmann::json;

/// Every tuning entry is {"value": …, "why": "…"}; the note is for people.
const json* valueOf(const json& section, const char* key) {
    if (!section.contains(key)) return nullptr;
    return &section.at(key).at("value");
}

void read(const json& s, const char* key, float& out) {
    if (const json* v = valueOf(s, key)) out = v->get<float>();
}
void read(const json& s, const char* key, bool& out) {
    if (const json* v = valueOf(s, key)) out = v->get<bool>();
}
void read(const json& s, const char* key, Vec2& out) {
    if (const json* v = valueOf(s, key)) {
        const auto a = v->get<std::array<float, 2>>();
        out = {a[0], a[1]};
    }
}
void read(const json& s, const char* key, Vec3& out) {
    if (const json* v = valueOf(s, key)) {
        const auto a = v->get<std::array<float, 3>>();
        out = {a[0], a[1], a[2]};
    }
}

} // namespace

std::optional<Tuning> parseTuning(const std::string& text, std::string& error) {
    try {
        const json j = json::parse(text);
        Tuning t;
        if (j.contains("figure")) {
            const json& f = j.at("figure");
            read(f, "balanceUpLimits", t.balanceUpLimits);
            read(f, "balanceDownLimits", t.balanceDownLimits);
            read(f, "spammingBalanceForce", t.spammingBalanceForce);
            read(f, "ziplama_factorGoalkeeper", t.ziplamaFactorGoalkeeper);
            read(f, "ziplama_factorStriker", t.ziplamaFactorStriker);
            read(f, "ziplama_factorGK_", t.ziplama_factorGK_);
            read(f, "transformPower", t.transformPower);
            read(f, "tekmeYemeFactor", t.tekmeYemeFactor);
            read(f, "shadowProjectorFollowVector", t.shadowProjectorFollowVector);
        }
        if (j.contains("ball")) {
            const json& b = j.at("ball");
            read(b, "radius", t.ballRadius);
            read(b, "friction", t.ballFriction);
            if (const json* v = valueOf(b, "bounceCombine")) {
                const std::string mode = v->get<std::string>();
                using C = PhysicsMaterial::Combine;
                if (mode == "average")
                    t.ballBounceCombine = C::Average;
                else if (mode == "minimum")
                    t.ballBounceCombine = C::Minimum;
                else if (mode == "multiply")
                    t.ballBounceCombine = C::Multiply;
                else if (mode == "maximum")
                    t.ballBounceCombine = C::Maximum;
                else
                    throw std::invalid_argument("ball.bounceCombine: unknown mode \"" + mode + "\"");
            }
            read(b, "gkCritShootVector", t.gkCritShootVector);
            read(b, "strikerCritShootVector", t.strikerCritShootVector);
            read(b, "externalEffectsStriker", t.externalEffectsStriker);
        }
        if (j.contains("match")) {
            read(j.at("match"), "_timeScale", t.matchTimeScale);
            if (!(t.matchTimeScale > 0)) throw std::invalid_argument("match._timeScale must be above 0");
        }
        return t;
    } catch (const std::exception& e) {
        error = std::string("tuning.json: ") + e.what();
        return std::nullopt;
    }
}

} // namespace wb::content
