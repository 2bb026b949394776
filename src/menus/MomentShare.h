#pragma once
// The win panel's SHARE and the settings' VIDEOS on the desktop, on "MainObj": SHARE saves the picture on
// screen (the next one drawn, panel and all) as a PNG in the player's pictures folder, under "Wobbleball",
// and the panel says where it went; VIDEOS opens that folder in the file manager.

#include "platform/scene/Component.h"
#include "platform/ui/Operation.h"

#include <filesystem>

namespace wb {

class Image;
namespace ui {
class Label;
}

class MomentShare : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<MomentShare>& operations();
    static constexpr double kSavedShown = 6; // s of real time the panel says where the picture went
    static constexpr const char* kFolderName = "Wobbleball";

    ui::Label* savedLabel = nullptr; // "shareSavedText" on the win panel (scene reference)

    /// SHARE: the next picture drawn goes to the pictures folder; a second tap before it is drawn does
    /// nothing more.
    void shareTheMoment();
    /// VIDEOS: the folder the pictures go to, made if need be, in the file manager.
    void openSharedPictures();
    /// Where the pictures go.
    static std::filesystem::path folder();

    /// The picture drawn: saved, and the panel told (also what tests call with a picture of their own).
    void save(bool drawn, const Image& picture);

private:
    Sequence clearSaved();
    void say(const std::string& text);
    bool waiting_ = false;
};

} // namespace wb
