#include "platform/app/Application.h"

#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"

namespace wb {

void Application::applyConfig(const ConfigFile& config) {
    for (const ConfigFile::Entry* e : config.table("game")) {
        if (e->key != "developer") {
            log::warning(config.source() + ":" + std::to_string(e->line) + ": [game] has no setting \"" +
                         e->key + "\"; skipped");
            continue;
        }
        if (e->value.type != ConfigFile::Value::Type::Bool) {
            log::warning(config.source() + ":" + std::to_string(e->line) +
                         ": [game] developer takes true or false, not " + e->value.toString() + "; skipped");
            continue;
        }
        platform_ = e->value.flag ? Platform::Editor : Platform::Desktop;
    }
}

} // namespace wb
