#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using C = Characteristic;

// Every window of the inventory in every language, with a hero who has something in each of them;
// each screen also checks that no label spills or hides, and that every word is from the key files.
class InventoryScreens : public test::ScreenTest {
protected:
    void Shot(const std::string& name) {
        test::ExpectEveryLabelInsideItsBox(game.scene, log, name);
        test::ExpectEveryLabelFromTheKeyFiles(game, name);
        ExpectTouchTargetsApart(name);
        const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "screens";
        fs::create_directories(dir);
        std::string error;
        ASSERT_TRUE(shots.Write(game.scene, game.camera, dir / (name + ".png"), error)) << error;
    }
    // The buttons of the front window are each at least a fingertip wide and never lie on each other.
    void ExpectTouchTargetsApart(const std::string& name) {
        const auto buttons = game.windows.Buttons();
        if (buttons.empty()) return;
        auto top = [](const Node* n) {
            while (n->parent() && n->parent()->parent()) n = n->parent();
            return n;
        };
        std::vector<const Node*> front;
        for (const Node* b : buttons)
            if (top(b) == top(buttons.front())) front.push_back(b);
        for (std::size_t i = 0; i < front.size(); ++i) {
            const Vec2 a = front[i]->buttonIf()->size;
            EXPECT_GE(std::min(a.x, a.y), Layout::kMinTouch) << name << ": " << front[i]->Path();
            for (std::size_t j = i + 1; j < front.size(); ++j) {
                const Vec2 b = front[j]->buttonIf()->size;
                const Vec3 p = front[i]->position(), q = front[j]->position();
                const bool apart =
                    std::abs(p.x - q.x) >= (a.x + b.x) / 2 || std::abs(p.y - q.y) >= (a.y + b.y) / 2;
                EXPECT_TRUE(apart) << name << ": " << front[i]->Path() << " lies on " << front[j]->Path();
            }
        }
    }
    ItemPtr MakeItem(int tier, Item::Type type, std::vector<Item::StatBonus> bonuses, int enchant) {
        return std::make_shared<Item>(game.dataItems, tier, type, std::move(bonuses), enchant);
    }

    test::GameRig rig;
    Game& game = *rig.game;
    InventoryWindow& inv = *game.inventoryWindow;
    CapturingLog log;
    Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
};

TEST_F(InventoryScreens, EveryWindowInEveryLanguage) {
    game.Start();
    game.Advance(1);
    // A hero some way into the game: wood, gems, a few rank-up materials, worn and queued items.
    game.character.AddCurrency(Currency::Wood, 123456, false);
    game.character.AddCurrency(Currency::Gems, 88, false);
    game.character.AddExp(420, false, false);
    for (int id = 0; id < Inventory::kResourceCount; ++id) game.inventory.AddResource(id, 3 + 7 * id, false);
    game.inventory.AddItem(
        MakeItem(4, Item::Type::Weapon, {{C::Attack, 12}, {C::Crit_chance, 3}, {C::Armor_penetration, 5}}, 2),
        false);
    for (int t = 0; t < Item::kTypeCount; ++t)
        game.inventory.AddItem(MakeItem(t % 6, static_cast<Item::Type>(t), {{C::Strength, 4 + t}}, t % 3),
                               false);
    game.equipment.EquipItem(game.inventory.items[1]);
    game.equipment.EquipItem(game.inventory.items[3]);
    // A worn weapon for the bag's weapon to read against: a loss, two gains and a bonus it lacks.
    game.equipment.EquipItem(MakeItem(2, Item::Type::Weapon, {{C::Attack, 30}, {C::Accuracy, 7}}, 0));
    game.itemDestructor.AddItem(game.inventory.items[2]);
    game.itemDestructor.AddItem(game.inventory.items[3]);
    ASSERT_TRUE(game.alchemy->Craft(1));
    // Every rank-up material in, so the page shows its rank-up button.
    for (int id = 0; id < 3; ++id)
        while (game.character.mainStats.PutResource(id)) {
        }
    inv.RefreshEquipment();
    game.Advance(4);  // the notifications of the gifts above are gone

    for (const char* code : {"en", "ru", "es", "ja", "de", "no", "fr", "zh", "ko"}) {
        SCOPED_TRACE(code);
        const std::string l = code;
        ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(code)));
        inv.OnOpenInventoryClicked();
        for (int page = 0; page < InventoryWindow::kPages; ++page) {
            inv.OnBagButtonClicked(page);
            Shot("inventory-page" + std::to_string(page) + "-" + l);
        }
        inv.OnResourceWindowOpenClicked(true);
        Shot("inventory-resources-" + l);
        inv.OnResourceSlotClicked(4);
        Shot("resource-info-" + l);
        inv.window_Resource_Info.Hide();
        inv.OnItemsWindowOpenClicked(true);

        inv.OnBagButtonClicked(1);
        inv.OnBagItemClicked(0);
        Shot("item-info-equip-" + l);
        inv.window_Item_Info.Hide();
        inv.OnItemEquipmentClicked(static_cast<int>(Item::Type::Chest));
        Shot("item-info-unequip-" + l);
        inv.window_Item_Info.Hide();
        inv.OnBagButtonClicked(5);
        inv.OnDestructionPlaceClicked(0);
        Shot("item-info-remove-" + l);
        inv.window_Item_Info.Hide();

        inv.window_AddInventory.OnOpenWindowClicked();
        Shot("buy-slot-" + l);
        inv.window_AddInventory.Hide();
        inv.window_BuyGems.OnOpenWindowClicked();
        Shot("buy-gems-" + l);
        inv.window_BuyGems.Hide();
        inv.windowUpgrade.Show();
        Shot("rank-up-" + l);
        inv.windowUpgrade.Hide();
        inv.OnBagButtonClicked(3);
        inv.OnOpenWindowBuySkillPointsClicked();
        Shot("skill-points-" + l);
        inv.OnCloseWindowBuySkillPointsClicked();
        inv.OnOpenLeftSideClicked();
        Shot("bag-alone-" + l);
        inv.OnCloseInventoryClicked();
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace fw
