/*
 * Starts the real game binary headless for each test and talks to it in text, one command line out
 * and one answer line back. The tests fill the bag with developer keys, then click widgets by path
 * and check the JSON that the state command returns. Expected numbers come from a state read
 * earlier in the same session, so the order of the steps matters: snapshot, click, compare.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

struct DevGame {
    explicit DevGame(const fs::path& save)
        : process({FELLWOOD_BINARY, "--headless", "--dev", "--save", save.string(), "--seed", "7", "--clock",
                   "1700000000"},
                  {"SDL_AUDIODRIVER=dummy"}) {}
    // One answer is read per command, so a command that printed two lines would shift each later
    // answer. When no line comes back, the placeholder fails the comparison with "ok".
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    // The placeholder is not JSON, so a missing answer makes parse throw and the test fails there.
    nlohmann::json State() { return nlohmann::json::parse(Ask("state")); }
    test::Subprocess process;
};

constexpr const char* kAttackValue = "Canvas/Inventory/RightSide/PageBoard/Page2/CharValue6";

// The whole way a player takes: items drop into the bag, the bag button opens the inventory, the
// characteristics tab shows Attack, a tap on the item and on Equip puts it on, and Attack grows.
TEST(InventoryProgram, EquippingADroppedItemRaisesAttackOnTheCharacteristicsPage) {
    const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    fs::create_directories(dir);
    // A save left by an earlier run would bring its items along; remove does nothing when the file
    // is absent.
    fs::remove(dir / "inventory-program.db");
    DevGame game(dir / "inventory-program.db");
    ASSERT_EQ(game.Ask("advance 1"), "ok");
    // One press gives one item, as the other test checks. Twelve give the search below a choice.
    for (int i = 0; i < 12; ++i) ASSERT_EQ(game.Ask("key 2"), "ok");
    ASSERT_EQ(game.Ask("advance 0.2"), "ok");

    // The first item that drop that carries an Attack bonus, and how much Attack it gives.
    const auto items = game.State()["bag"]["items"];
    // slot is also the stop flag: if items 0 and 1 lack Attack and item 2 has it, slot becomes 2
    // and the loop ends before k = 3.
    int slot = -1, gain = 0;
    for (std::size_t k = 0; k < items.size() && slot < 0; ++k)
        for (const auto& b : items[k]["bonuses"])
            if (b["stat"] == "Attack") slot = static_cast<int>(k);
    ASSERT_GE(slot, 0) << "none of " << items.size()
                       << " dropped items has an Attack bonus: " << items.dump();
    // Attack may be listed more than once on an item, so values add up. Values 4 and 2 with
    // enchant 1 give 4 + 2 + 3 * 1 = 9.
    for (const auto& b : items[static_cast<std::size_t>(slot)]["bonuses"])
        if (b["stat"] == "Attack") gain += b["value"].get<int>();
    gain += 3 * items[static_cast<std::size_t>(slot)]["enchant"].get<int>();

    ASSERT_EQ(game.Ask("click Canvas/HUD/BagButton"), "ok");
    ASSERT_EQ(game.Ask("click Canvas/Inventory/RightSide/Tab2"), "ok");
    // Reads the label the player sees, which is text, hence stoi. ASSERT macros return void and
    // cannot be used in a lambda returning int, so a missing label records a failure and yields
    // -1.
    auto attackShown = [&] {
        const auto shown = game.State();
        for (const auto& w : shown["windows"])
            if (w["labels"].contains(kAttackValue))
                return std::stoi(w["labels"][kAttackValue].get<std::string>());
        ADD_FAILURE() << "the characteristics page is not shown";
        return -1;
    };
    const int before = attackShown();
    EXPECT_EQ(before, game.State()["characteristics"]["Attack"]);

    // The index in the state's item array serves as the slot number in the list.
    ASSERT_EQ(
        game.Ask("click Canvas/Inventory/LeftSide/BagBoard/ItemsPage/ItemList/Slot" + std::to_string(slot)),
        "ok");
    auto state = game.State();
    EXPECT_EQ(state["inventoryWindow"]["itemInfo"]["button"], "equip");
    // The refusal also proves that the item window is open and modal.
    EXPECT_EQ(game.Ask("click Canvas/Inventory/RightSide/Tab0"),
              "error: a modal window covers Canvas/Inventory/RightSide/Tab0");
    ASSERT_EQ(game.Ask("click Canvas/ItemInfo/Board/Equip"), "ok");

    EXPECT_EQ(attackShown(), before + gain);
    state = game.State();
    EXPECT_EQ(state["characteristics"]["Attack"], before + gain);
    EXPECT_FALSE(state["inventoryWindow"]["itemInfo"]["shown"]);
    // Exactly one fewer: the equipped item left the bag and no other came back in exchange.
    EXPECT_EQ(state["bag"]["items"].size(), items.size() - 1);
    EXPECT_EQ(game.Ask("quit"), "ok");
}

// Destroying a dropped item and buying a bag slot, each only through the buttons a player sees.
TEST(InventoryProgram, DestroyingAnItemAndBuyingASlotByClicks) {
    const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    fs::create_directories(dir);
    fs::remove(dir / "inventory-clicks.db");
    DevGame game(dir / "inventory-clicks.db");
    ASSERT_EQ(game.Ask("advance 1"), "ok");
    ASSERT_EQ(game.Ask("key 2"), "ok");
    ASSERT_EQ(game.Ask("key 3"), "ok");  // 10 gems
    ASSERT_EQ(game.Ask("advance 0.2"), "ok");
    // Later checks on resources, slots and gems are differences from this snapshot.
    const auto start = game.State();
    ASSERT_EQ(start["bag"]["items"].size(), 1u);

    ASSERT_EQ(game.Ask("click Canvas/HUD/BagButton"), "ok");
    ASSERT_EQ(game.Ask("click Canvas/Inventory/RightSide/Tab5"), "ok");
    ASSERT_EQ(game.Ask("click Canvas/Inventory/LeftSide/BagBoard/ItemsPage/ItemList/Slot0"), "ok");
    // With Tab5 open the item window offers destruction, where the other test, on Tab2, was
    // offered equip.
    EXPECT_EQ(game.State()["inventoryWindow"]["itemInfo"]["button"], "addDestruction");
    ASSERT_EQ(game.Ask("click Canvas/ItemInfo/Board/AddDestruction"), "ok");
    // Read while the item is still queued, because Destroy below pays it out.
    const int reward = game.State()["destruction"]["reward"];
    EXPECT_GT(reward, 0);
    ASSERT_EQ(game.Ask("click Canvas/Inventory/RightSide/PageBoard/Page5/Destroy"), "ok");
    auto state = game.State();
    EXPECT_EQ(state["bag"]["items"].size(), 0u);
    EXPECT_EQ(state["bag"]["resources"][3], start["bag"]["resources"][3].get<int>() + reward);

    ASSERT_EQ(game.Ask("click Canvas/Inventory/LeftSide/BagBoard/BuySlot"), "ok");
    EXPECT_TRUE(game.State()["inventoryWindow"]["buySlotShown"]);
    ASSERT_EQ(game.Ask("click Canvas/AddInventory/Board/Buy"), "ok");
    state = game.State();
    EXPECT_EQ(state["bag"]["slotsMax"], start["bag"]["slotsMax"].get<int>() + 1);
    // The price comes from the snapshot taken before the purchase, the one that applied to this
    // slot.
    EXPECT_EQ(state["currencies"]["gems"],
              start["currencies"]["gems"].get<int>() - start["bag"]["slotsBuyPrice"].get<int>());

    // Escape closes the slot window first, then the inventory.
    ASSERT_EQ(game.Ask("key escape"), "ok");
    ASSERT_EQ(game.Ask("advance 0.1"), "ok");
    state = game.State();
    EXPECT_FALSE(state["inventoryWindow"]["buySlotShown"]);
    EXPECT_TRUE(state["inventoryWindow"]["shown"]);
    ASSERT_EQ(game.Ask("key escape"), "ok");
    ASSERT_EQ(game.Ask("advance 0.1"), "ok");
    EXPECT_FALSE(game.State()["inventoryWindow"]["shown"]);
    EXPECT_EQ(game.Ask("quit"), "ok");
}

}  // namespace
}  // namespace fw
