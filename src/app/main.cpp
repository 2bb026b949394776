// wobbleball: the game. Until the window arrives it runs the headless loop.
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <cstdio>

int main() {
    wb::Scene scene;
    wb::HeadlessDriver(scene).frames(60);
    std::puts("wobbleball: headless");
    return 0;
}
