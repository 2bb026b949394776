#include "ads/AdSettings.h"

#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"

namespace wb {

const AdSettings& AdSettings::of(const Scene& scene) {
    static const AdSettings builtIn;
    const AdSettings* s = scene.system<AdSettings>();
    return s ? *s : builtIn;
}

void AdSettings::applyConfig(const ConfigFile& config) {
    for (const ConfigFile::Entry* e : config.table(kTable)) {
        const std::string where =
            config.source() + ":" + std::to_string(e->line) + ": [" + e->table + "] " + e->key;
        std::string* field = e->key == "game_id_android" ? &androidGameId
                             : e->key == "game_id_ios"   ? &iosGameId
                             : e->key == "store_url"     ? &storeUrl
                                                         : nullptr;
        if (!field) {
            log::warning(where + " is skipped: there is no such setting");
            continue;
        }
        if (e->value.type != ConfigFile::Value::Type::String) {
            log::warning(where + " = " + e->value.toString() +
                         " is skipped (expected a string); the built-in value stays");
            continue;
        }
        *field = e->value.text;
    }
}

} // namespace wb
