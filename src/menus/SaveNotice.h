#pragma once
// The notice about the saved game, on its own panel over everything ("saveNoticePanel"): the messages the
// program had when it opened the saved game (SaveWarnings), and what the game finds later (a stored gold
// balance it cannot read). Messages pile up until OK closes the panel; each is also in the log.

#include "platform/scene/Component.h"
#include "platform/ui/Operation.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Scene;
namespace ui {
class Label;
}

class SaveNotice : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<SaveNotice>& operations();
    static constexpr const char* kObjectName = "saveNoticePanel";
    static constexpr std::size_t kLineLength = 72; // characters a line of the panel holds

    std::array<ui::Label*, 4> lines{}; // the panel's text, a line each

    /// Shows the message on the scene's notice panel (and logs it); without a panel, only logs it.
    static void post(Scene& scene, std::string_view message);

    /// Shows what the program found when it opened the saved game (the scene's SaveWarnings), if anything.
    void showOpeningWarnings();
    void show(std::string_view message);
    /// OK: the panel goes and the messages shown are done with (a reload of the scene shows none again).
    void close();

    /// The message broken at spaces into lines of at most kLineLength (a longer word gets its own line).
    static std::vector<std::string> wrap(std::string_view message);

private:
    std::vector<std::string> shown_;
};

} // namespace wb
