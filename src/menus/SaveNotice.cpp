/*
 * Gathers messages for the player on one panel with a fixed number of lines. Whether a message
 * comes through post or from the stored opening warnings, it ends in show, which wraps the whole
 * pile afresh and turns the panel on. close empties both shown_ and the scene's SaveWarnings, so
 * old messages do not come back with the next one.
 */
#include "menus/SaveNotice.h"

#include "menus/SaveWarnings.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"

namespace wb {

void SaveNotice::post(Scene& scene, std::string_view message) {
    log::warning("told the player: " + std::string(message));
    // close leaves the panel inactive, so a search of active objects alone would miss it.
    if (GameObject* o = scene.findIncludingInactive(kObjectName))
        if (auto* notice = o->getComponent<SaveNotice>()) notice->show(message);
}

void SaveNotice::showOpeningWarnings() {
    if (const auto* warnings = scene().system<SaveWarnings>())
        for (const std::string& message : warnings->messages)
            show(message);
}

void SaveNotice::show(std::string_view message) {
    std::string text;
    for (const std::string& m : shown_)
        text += m + " ";
    text += message;
    // Added only after the loop above has read the pile; any earlier and the new message would
    // appear twice.
    shown_.emplace_back(message);
    const std::vector<std::string> wrapped = wrap(text);
    // Labels beyond the wrapped text are set to empty, otherwise a short message after a close
    // would leave old lines standing under it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) continue;
        // What does not fit shows as a trailing "…" on the last line; the log has it all.
        std::string line = i < wrapped.size() ? wrapped[i] : "";
        if (i + 1 == lines.size() && wrapped.size() > lines.size()) line += " ...";
        lines[i]->setText(line);
    }
    gameObject().setActive(true);
}

void SaveNotice::close() {
    shown_.clear();
    if (auto* warnings = scene().system<SaveWarnings>()) warnings->messages.clear();
    gameObject().setActive(false);
}

std::vector<std::string> SaveNotice::wrap(std::string_view message) {
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t space = message.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? message.size() : space;
        const std::string_view word = message.substr(at, end - at);
        // Steps over the space, or one past the end after the last word, which ends the loop. Two
        // spaces in a row give an empty word, skipped below, so they collapse into one.
        at = end + 1;
        if (word.empty()) continue;
        // The 1 is the joining space: a line of 66 takes a word of 5 (66 + 1 + 5 = 72) but not one
        // of 6.
        if (!line.empty() && line.size() + 1 + word.size() > kLineLength) {
            out.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

const ui::OperationTable<SaveNotice>& SaveNotice::operations() {
    static const ui::Operation<SaveNotice> kOperations[] = {
        {"closeSaveNotice", [](SaveNotice& n) { n.close(); }},
    };
    static const ui::OperationTable<SaveNotice> kTable{kObjectName, &ui::componentOn<SaveNotice>,
                                                       kOperations};
    return kTable;
}

} // namespace wb
