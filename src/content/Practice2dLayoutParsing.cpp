// Reading practice2d.json: each value is an object with its "value" and a "why" for the reader; a value
// left out keeps its default.
#include "content/AssetFile.h"
#include "content/JsonFields.h"
#include "content/Practice2dScene.h"
#include "platform/log/Log.h"

namespace wb::content {

namespace {

using nlohmann::json;

template <class T> void readValue(const json& j, const char* key, T& out) {
    if (j.contains(key)) read(j.at(key), "value", out);
}

} // namespace

// Starts from a default layout and overwrites the values it finds. An exception on the way, from
// malformed JSON for instance, drops the whole layout: the caller gets nullopt and the reason in
// error, not a half-read pitch.
std::optional<Practice2dLayout> Practice2dLayout::parse(const std::string& text, std::string& error) {
    try {
        const json j = json::parse(text);
        Practice2dLayout l;
        readValue(j, "halfWidth", l.halfWidth);
        readValue(j, "wallHeight", l.wallHeight);
        readValue(j, "ballStart", l.ballStart);
        readValue(j, "ballRadius", l.ballRadius);
        readValue(j, "ballMass", l.ballMass);
        readValue(j, "ballBounciness", l.ballBounciness);
        readValue(j, "kickerX", l.kickerX);
        readValue(j, "puncherX", l.puncherX);
        readValue(j, "padX", l.padX);
        readValue(j, "zoneX", l.zoneX);
        readValue(j, "kickerJump", l.kickerJump);
        return l;
    } catch (const std::exception& e) {
        error = std::string("practice2d.json: ") + e.what();
        return std::nullopt;
    }
}

// Gives a usable layout in every case: if the text is empty or does not parse, the reason is
// logged and the built-in defaults are returned.
Practice2dLayout Practice2dLayout::load() {
    std::string error;
    const std::string text = readAssetText("practice2d.json", error);
    // Empty text skips parse, so whatever readAssetText left in error goes into the log instead of
    // a JSON syntax message.
    if (!text.empty())
        if (auto l = parse(text, error)) return *l;
    log::error("the practice pitch's data is damaged or missing (" + error + "); it opens as built in");
    return Practice2dLayout{};
}

} // namespace wb::content
