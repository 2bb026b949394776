/*
 * Picks the game identifier at scene start: the iPhone one on an iPhone, otherwise the Android
 * one, falling back on the build's platform without an application.
 */
#include "ads/AdManager_Video.h"

#include "ads/AdSettings.h"
#include "platform/app/Application.h"

namespace wb {

void AdManager_Video::start() {
    const Application* app = Application::of(scene());
    const Application::Platform platform = app ? app->platform() : Application::buildPlatform();
    const AdSettings& ids = AdSettings::of(scene());
    gameID = platform == Application::Platform::IPhone ? ids.iosGameId : ids.androidGameId;
}

} // namespace wb
