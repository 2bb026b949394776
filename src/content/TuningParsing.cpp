/*
 * Turns the text of the tuning file into a Tuning. parseTuning starts from the struct's defaults,
 * overwrites just the fields whose entries are present, and hands the finished value to
 * checkTuning before returning it. Trouble on the way is thrown as an exception, from a helper or
 * from the JSON library, and caught in one place, so a caller gets a whole Tuning or none.
 * Sections and keys that are absent are no error: they leave the defaults as they are.
 */
#include "content/JsonFields.h"
#include "content/PhysicalBounds.h"
#include "content/Tuning.h"

namespace wb::content {

namespace {

using nlohmann::json;

// The list in the file starts at uniform 1, so its first text belongs to uniform 1 and its 39th to
// uniform 39.
constexpr std::size_t kUniformsForSale = 39; // uniform 0 is free

/// Every tuning entry is {"value": …, "why": "…"}; the note is for people.
const json* valueOf(const json& section, const char* key) {
    // A missing key gives nullptr, which readers take as "keep the default". A key that is there
    // but has no "value" inside makes at() throw, so a half-written entry fails the whole file
    // instead of being passed over.
    if (!section.contains(key)) return nullptr;
    return &section.at(key).at("value");
}

/// A tuning value into its field, when the section has it.
template <class T> void readValue(const json& s, const char* key, T& out) {
    // Without an entry, out is not touched, so the caller must pass a field that already holds its
    // default.
    if (const json* v = valueOf(s, key)) assign(*v, out);
}

// Runs on the finished value, so defaults go through the same checks as values from the file. The
// labels are the paths in the JSON, not the field names: centerOffMassAhead is checked as
// "figure.centerOffMass_", which is what someone editing the file will look for.
void checkTuning(const Tuning& t) {
    check("figure.balanceUpLimits", t.balanceUpLimits, kFinite);
    check("figure.balanceDownLimits", t.balanceDownLimits, kFinite);
    check("figure.spammingBalanceForce", t.spammingBalanceForce, kFinite);
    check("figure.ziplama_factorGoalkeeper", t.ziplamaFactorGoalkeeper, kFinite);
    check("figure.ziplama_factorStriker", t.ziplamaFactorStriker, kFinite);
    check("figure.ziplama_factorGK_", t.ziplama_factorGK_, kFinite);
    check("figure.transformPower", t.transformPower, kFinite);
    check("figure.tekmeYemeFactor", t.tekmeYemeFactor, kFinite);
    check("figure.shadowProjectorFollowVector", t.shadowProjectorFollowVector, kFinite);
    check("figure.centerOffMass_", t.centerOffMassAhead, kPosition);
    check("figure.vector3UpY", t.vector3UpY, kFinite);
    check("figure.balance_factor", t.balance_factor, kFinite);
    check("figure.playerGoalAuterForce", t.playerGoalAuterForce, kFinite);
    check("ball.radius", t.ballRadius, kLength);
    check("ball.friction", t.ballFriction, kFriction);
    check("ball.gkCritShootVector", t.gkCritShootVector, kFinite);
    check("ball.strikerCritShootVector", t.strikerCritShootVector, kFinite);
    check("match._timeScale", t.matchTimeScale, Bounds{0, 100, true});
}

// s comes in with its defaults, and the range checks at the end see the mix of defaults and file
// values.
void readPenalty(const json& p, PenaltyShootout::Settings& s) {
    readValue(p, "spotFromLine", s.spotFromLine);
    readValue(p, "takerBehind", s.takerBehind);
    readValue(p, "keeperOffLine", s.keeperOffLine);
    readValue(p, "asideX", s.asideX);
    // A pair of low and high end, replaced together. at() throws when the value is no list or has
    // fewer than two entries, so one end cannot be given alone.
    if (const json* v = valueOf(p, "takerReaction")) {
        s.takerReactionMin = v->at(0).get<float>();
        s.takerReactionMax = v->at(1).get<float>();
    }
    if (const json* v = valueOf(p, "keeperReaction")) {
        s.keeperReactionMin = v->at(0).get<float>();
        s.keeperReactionMax = v->at(1).get<float>();
    }
    readValue(p, "settle", s.settle);
    readValue(p, "takeWithin", s.takeWithin);
    readValue(p, "stoppedFor", s.stoppedFor);
    readValue(p, "stoppedSpeed", s.stoppedSpeed);
    readValue(p, "longest", s.longest);
    readValue(p, "resultShown", s.resultShown);
    // Written as !(range >= 0), not range < 0, so that a NaN is refused as well. A pair of [0.4,
    // 0.2] gives -0.2 and throws; equal ends give 0 and pass, which makes the reaction time fixed.
    for (const float range :
         {s.takerReactionMax - s.takerReactionMin, s.keeperReactionMax - s.keeperReactionMin})
        if (!(range >= 0)) throw std::invalid_argument("penalty: a reaction range runs from its low end up");
    // Since the loop above has put each high end at or above its low end, a low end of 0 or more
    // holds the high end there too.
    check("penalty.takerReaction", s.takerReactionMin, Bounds{0, 10});
    check("penalty.keeperReaction", s.keeperReactionMin, Bounds{0, 10});
}

} // namespace

// error is written just on failure and otherwise left as it was. A value read before the failure
// is lost with the local t, so the caller never sees a partly read Tuning.
std::optional<Tuning> parseTuning(const std::string& text, std::string& error) {
    try {
        const json j = json::parse(text);
        Tuning t;
        if (j.contains("figure")) {
            const json& f = j.at("figure");
            readValue(f, "balanceUpLimits", t.balanceUpLimits);
            readValue(f, "balanceDownLimits", t.balanceDownLimits);
            readValue(f, "spammingBalanceForce", t.spammingBalanceForce);
            readValue(f, "ziplama_factorGoalkeeper", t.ziplamaFactorGoalkeeper);
            readValue(f, "ziplama_factorStriker", t.ziplamaFactorStriker);
            readValue(f, "ziplama_factorGK_", t.ziplama_factorGK_);
            readValue(f, "transformPower", t.transformPower);
            readValue(f, "tekmeYemeFactor", t.tekmeYemeFactor);
            readValue(f, "shadowProjectorFollowVector", t.shadowProjectorFollowVector);
            readValue(f, "centerOffMass_", t.centerOffMassAhead);
            readValue(f, "vector3UpY", t.vector3UpY);
            readValue(f, "balance_factor", t.balance_factor);
            readValue(f, "playerGoalAuterForce", t.playerGoalAuterForce);
        }
        if (j.contains("ball")) {
            const json& b = j.at("ball");
            readValue(b, "radius", t.ballRadius);
            readValue(b, "friction", t.ballFriction);
            // The combine mode is a text in the file, so it does not go through readValue: get()
            // throws on anything but a string, and bounceCombineOf gets the entry's path along
            // with the text.
            if (const json* v = valueOf(b, "bounceCombine"))
                t.ballBounceCombine = bounceCombineOf("ball.bounceCombine", v->get<std::string>());
            readValue(b, "gkCritShootVector", t.gkCritShootVector);
            readValue(b, "strikerCritShootVector", t.strikerCritShootVector);
            readValue(b, "externalEffectsStriker", t.externalEffectsStriker);
        }
        if (j.contains("match")) {
            readValue(j.at("match"), "_timeScale", t.matchTimeScale);
        }
        if (j.contains("penalty")) readPenalty(j.at("penalty"), t.penalty);
        if (j.contains("economy")) {
            readValue(j.at("economy"), "dailyRewards", t.dailyRewards);
            // Looks at the list in its final state, from the file or by default. A day that pays 0
            // is allowed.
            for (int gold : t.dailyRewards)
                if (gold < 0) throw std::invalid_argument("economy.dailyRewards: a day cannot pay below 0");
            if (t.dailyRewards.empty())
                throw std::invalid_argument("economy.dailyRewards needs one day at least");
            if (const json* prices = valueOf(j.at("economy"), "uniformPrices")) {
                // Texts as the buy buttons show them; a plain number is taken as its text. Whether a text
                // is a price the shop can charge is the shop's to say (it logs and keeps such a uniform
                // unbuyable), so one typo costs one uniform, not the game.
                if (!prices->is_array())
                    throw std::invalid_argument("economy.uniformPrices is a list of price texts");
                // Whole numbers and texts both end up as text, in file order: 250 becomes "250". A
                // 12.5 is neither and throws, while -5 passes here as "-5" and is turned into an
                // unbuyable uniform by the shop's own price reading.
                t.uniformPrices.clear();
                for (const json& p : *prices) {
                    if (p.is_number_integer())
                        t.uniformPrices.push_back(std::to_string(p.get<long long>()));
                    else if (p.is_string())
                        t.uniformPrices.push_back(p.get<std::string>());
                    else
                        throw std::invalid_argument(
                            "economy.uniformPrices: a price is a text or a whole number");
                }
                // The position in the list decides which uniform a price belongs to, so one price
                // left out would shift all those after it by one uniform. That is why a wrong
                // count fails the file although a mistyped price does not.
                if (t.uniformPrices.size() != kUniformsForSale)
                    throw std::invalid_argument(
                        "economy.uniformPrices needs " + std::to_string(kUniformsForSale) +
                        " prices, for uniforms 1 to 39; it has " + std::to_string(t.uniformPrices.size()));
            }
        }
        // Has to stay inside the try and after the last section, so that it sees the final values
        // and its exceptions become the error text.
        checkTuning(t);
        return t;
    } catch (const std::exception& e) {
        error = std::string("tuning.json: ") + e.what();
        return std::nullopt;
    }
}

} // namespace wb::content
