#pragma once
// The game's assets read once for every test of a run that builds real scenes from them.

#include "content/MatchScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wb::test {

inline std::shared_ptr<const content::SceneAssets> loadedAssets() {
    static const std::shared_ptr<const content::SceneAssets> loaded = [] {
        std::string error;
        auto a = content::SceneAssets::load(error);
        EXPECT_TRUE(a) << error;
        return a ? std::make_shared<const content::SceneAssets>(std::move(*a)) : nullptr;
    }();
    return loaded;
}

} // namespace wb::test
