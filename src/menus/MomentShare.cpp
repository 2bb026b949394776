/*
 * Saves the next drawn picture as a PNG and reports the outcome on a label. A share runs in two
 * halves: shareTheMoment asks the renderer for a picture and returns, and save finishes the job
 * when the callback brings it. waiting_ ties the halves together, set by the request and cleared
 * by save, so one request is open at a time. Messages from save go through say, which restarts the
 * sequence that blanks the label.
 */
#include "menus/MomentShare.h"

#include "match/MainScript.h"
#include "platform/app/Application.h"
#include "platform/app/UserFolders.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"

#include <ctime>

namespace wb {

namespace {

constexpr const char* kClearSaved = "shareSavedClear";

// wobbleball-20261225-142501.png: the player's clock, to the second, so each share has a file of its own.
std::string pictureName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // For a four-digit year the format gives 15 characters, 16 with the terminator, so it fits the
    // 32 bytes.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("wobbleball-") + stamp + ".png";
}

} // namespace

std::filesystem::path MomentShare::folder() {
    return UserFolders::pictures() / kFolderName;
}

void MomentShare::shareTheMoment() {
    if (waiting_) return;
    Renderer* renderer = scene().system<Renderer>();
    if (!renderer) {
        log::warning("share: nothing draws this scene");
        return;
    }
    // Set only once a renderer is found: save alone clears it, so setting it before the early
    // return above would leave later taps ignored.
    waiting_ = true;
    // Looked up again when the picture comes: the scene may have gone by then.
    Scene* s = &scene();
    renderer->captureNextPicture([s, name = gameObject().name](bool drawn, const Image& picture) {
        if (GameObject* o = s->findIncludingInactive(name))
            if (auto* share = o->getComponent<MomentShare>()) share->save(drawn, picture);
    });
}

void MomentShare::save(bool drawn, const Image& picture) {
    waiting_ = false;
    if (!drawn) {
        log::warning("share: no picture is drawn here");
        say("NO PICTURE TO SAVE HERE");
        return;
    }
    const std::filesystem::path dir = folder();
    std::error_code made;
    // An existing folder is no error here, so made is set just for a real failure. In that case
    // the test below skips the write, error stays empty and the log takes its reason from made.
    std::filesystem::create_directories(dir, made);
    const std::filesystem::path file = dir / pictureName();
    std::string error;
    if (made || !PngFile::write(picture, file, error)) {
        log::warning("share: cannot save " + file.string() + ": " + (made ? made.message() : error));
        say("COULD NOT SAVE THE PICTURE");
        return;
    }
    log::info("share: saved " + file.string());
    say("SAVED TO " + file.string());
}

void MomentShare::openSharedPictures() {
    const std::filesystem::path dir = folder();
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) log::warning("cannot make " + dir.string() + ": " + made.message());
    if (Application* app = Application::of(scene())) app->openFolder(dir);
}

void MomentShare::say(const std::string& text) {
    if (!savedLabel) return;
    savedLabel->setText(text);
    // A clear still pending from an earlier message would blank this text too soon: after 2 s if
    // that message were 4 s old.
    stopSequence(kClearSaved);
    startSequence(kClearSaved, clearSaved());
}

Sequence MomentShare::clearSaved() {
    co_await realSeconds(kSavedShown);
    if (savedLabel) savedLabel->setText("");
}

const ui::OperationTable<MomentShare>& MomentShare::operations() {
    static const ui::Operation<MomentShare> kOperations[] = {
        {"shareTheMoment", [](MomentShare& s) { s.shareTheMoment(); }},
        {"openSharedPictures", [](MomentShare& s) { s.openSharedPictures(); }},
    };
    static const ui::OperationTable<MomentShare> kTable{MainScript::kObjectName, &ui::componentOn<MomentShare>, kOperations};
    return kTable;
}

} // namespace wb
