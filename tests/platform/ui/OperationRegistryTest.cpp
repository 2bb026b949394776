#include "platform/ui/OperationRegistry.h"

#include "platform/scene/Component.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb::ui {
namespace {

struct Counter : Component {
    std::vector<std::string>* heard = nullptr;
    std::string who;
    void hear(const char* op) { heard->push_back(who + ":" + op); }
};

// Two owners that both name "close": the table added first wins it.
const Operation<Counter> kMenuOps[] = {
    {"open", [](Counter& c) { c.hear("open"); }},
    {"close", [](Counter& c) { c.hear("close"); }},
};
const Operation<Counter> kShopOps[] = {
    {"close", [](Counter& c) { c.hear("shop close"); }},
    {"buy", [](Counter& c) { c.hear("buy"); }},
};

TEST(OperationRegistry, APressFindsTheOwnerStandingThereThenInTheOrderTheTablesCame) {
    Scene scene;
    std::vector<std::string> heard;
    OperationRegistry registry(scene);
    registry.add(OperationTable<Counter>{"menu", &componentOn<Counter>, kMenuOps});
    registry.add(OperationTable<Counter>{"shop", &componentOn<Counter>, kShopOps});

    const auto open = registry.find("open");
    const auto close = registry.find("close");
    const auto buy = registry.find("buy");
    ASSERT_TRUE(open && close && buy);
    EXPECT_FALSE(registry.find("sell"));

    // Nothing stands there yet: a press does nothing.
    open();
    EXPECT_TRUE(heard.empty());

    // Made after the lookup: the press finds them now, the inactive one too.
    auto& menu = scene.create("menu").addComponent<Counter>();
    menu.heard = &heard;
    menu.who = "menu";
    GameObject& shopObj = scene.create("shop");
    auto& shop = shopObj.addComponent<Counter>();
    shop.heard = &heard;
    shop.who = "shop";
    shopObj.setActive(false);
    open();
    close();
    buy();
    EXPECT_EQ(heard, (std::vector<std::string>{"menu:open", "menu:close", "shop:buy"}));
}

} // namespace
} // namespace wb::ui
