#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"

namespace fw {
namespace {

// The alchemy page as the player reads it: for an idle, a running and a ready slot, which of the
// start and take buttons a tap reaches, what the countdown says and which caption each button
// carries (the start button names its own price line, the take button the take line).
TEST(AlchemyPage, EachSlotShowsTheButtonAndCountdownOfItsState) {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    game.Start();
    const struct {
        int slot;
        GameClock::Seconds elapsed;  // -1 idle
        bool craft, take;
        const char* countdown;
        const char* caption;  // of the button shown
    } cases[] = {
        {0, -1, true, false, "1:00:00", "craftCreate0"},       // idle: the whole hour to come
        {1, 1, false, false, "1:59:59", nullptr},           // running: no button, the time left
        {2, 10800, false, true, "0:00:00", "craftTake2"},      // ready: only the take button
        {3, 17999, false, false, "0:00:01", nullptr},          // a second before it is ready
    };
    for (const auto& c : cases) game.managerTime.timeToEndCrafts[static_cast<std::size_t>(c.slot)] = c.elapsed;
    ASSERT_TRUE(game.Click("Canvas/HUD/BagButton"));
    ASSERT_TRUE(game.Click("Canvas/Inventory/RightSide/Tab4"));
    const std::string page = "Canvas/Inventory/RightSide/PageBoard/Page4/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const std::string n = std::to_string(c.slot);
        const Node* craft = game.scene.Find(page + "Craft" + n);
        const Node* take = game.scene.Find(page + "Take" + n);
        ASSERT_TRUE(craft && take);
        EXPECT_EQ(game.windows.Reachable(*craft), c.craft);
        EXPECT_EQ(game.windows.Reachable(*take), c.take);
        EXPECT_EQ(game.scene.Find(page + "CraftTime" + n)->labelIf()->text(), c.countdown);
        if (!c.caption) continue;
        const Node& shown = c.craft ? *craft : *take;
        const int line = game.texts.LineOf(shown.Find("Text")->labelIf());
        bool found = false;
        for (const auto& b : InterfaceTexts::Bindings())
            found = found || (b.line == line && std::string(b.name) == c.caption);
        EXPECT_TRUE(found) << "the caption shows its own line";
    }
}

}  // namespace
}  // namespace fw
