/*
 * Supplies the advertising settings: the scene's own if it has them, otherwise one shared built-in
 * set, with config entries written over the fields one by one.
 */
#include "ads/AdSettings.h"

#include "platform/config/ConfigFile.h"

namespace wb {

const AdSettings& AdSettings::of(const Scene& scene) {
    static const AdSettings builtIn;
    const AdSettings* s = scene.system<AdSettings>();
    return s ? *s : builtIn;
}

void AdSettings::applyConfig(const ConfigFile& config) {
    for (const ConfigFile::Entry* e : config.table(kTable)) {
        const std::string where = "[" + e->table + "] " + e->key;
        // A pointer to the chosen field lets one type check and one assignment serve all three
        // keys; null marks an unknown key.
        std::string* field = e->key == "game_id_android" ? &androidGameId
                             : e->key == "game_id_ios"   ? &iosGameId
                             : e->key == "store_url"     ? &storeUrl
                                                         : nullptr;
        if (!field) {
            config.warn(*e, where + " is skipped: there is no such setting");
            continue;
        }
        // Checked before the assignment, so a bad entry leaves the field untouched.
        if (e->value.type != ConfigFile::Value::Type::String) {
            config.warn(*e, where + " = " + e->value.toString() +
                                " is skipped (expected a string); the built-in value stays");
            continue;
        }
        *field = e->value.text;
    }
}

} // namespace wb
