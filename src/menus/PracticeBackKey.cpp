/*
 * Polls the back key each frame and starts a single load of the match scene; a request that fails
 * leaves the member null, so the next press tries again.
 */
#include "menus/PracticeBackKey.h"

#include "match/MatchKeys.h"
#include "menus/loadingScene.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"

namespace wb {

void PracticeBackKey::update() {
    const MatchKeys* keys = MatchKeys::of(scene());
    if (leaving || !keys || !keys->downThisFrame(MatchKeys::Key::Back)) return;
    SceneLoader* loader = SceneLoader::of(scene());
    leaving = loader ? loader->loadSceneAsync(loadingScene::kMatchSceneIndex) : nullptr;
    if (!leaving) log::error("practice: the build has no match scene to go back to");
}

} // namespace wb
