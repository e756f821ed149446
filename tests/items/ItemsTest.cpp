/*
 * Checks how random items are made, how items read their names and icons, and how translations
 * replace those names. Creation is driven by a scripted chance source that must be given the draws
 * in the order the creator asks for them: the count roll, then a characteristic and a value for
 * each bonus. Names come from catalogues shared through the game, so translating a catalogue
 * renames items that already exist.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

using C = Characteristic;
using T = Item::Type;

// The shipped catalogue and ranges, with the tier chances and the chance source under the test's
// control: every draw must be scripted.
struct Items : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;
    // The creator draws from this very object, which is why remaining() tells whether it used up
    // the script.
    test::ScriptedRandom random;

    // Gives the six tiers the same two chances, so the tier chosen by a test affects only the
    // value ranges.
    ItemCreator Creator(int chanceStat2, int chanceStat3) {
        std::vector<ItemCreator::TierStatProcChance> chances(6, {"", chanceStat2, chanceStat3});
        return ItemCreator(test::ShippedScene().items.bonusStatRanges, chances, game.dataItems, random);
    }
    const ItemCreator::BonusStatRange::TierRange& Range(C stat, int tier) {
        return test::ShippedScene().items.bonusStatRanges[Index(stat)].tierRange[static_cast<std::size_t>(
            tier)];
    }
};

TEST_F(Items, TheCountRollAgainstTheTierChancesIsStrict) {
    struct Case {
        int chanceStat2, chanceStat3, roll, bonuses;
    };
    // The roll is first held against the second-bonus chance, and only if it is lower against the
    // third-bonus chance. With 50 and 20, a roll of 50 gives one bonus, 49 and 20 give two and 19
    // gives three. With 30 and 60, a roll of 45 fails the first comparison, so the third bonus is
    // not considered although 45 is below 60.
    const Case cases[] = {
        {50, 20, 50, 1},
        {50, 20, 49, 2},
        {50, 20, 20, 2},
        {50, 20, 19, 3},
        {0, 0, 0, 1},
        {100, 100, 99, 3},
        // A third-bonus chance above the second: three or one, never two.
        {30, 60, 29, 3},
        {30, 60, 45, 1},
    };
    for (const auto& c : cases) {
        auto creator = Creator(c.chanceStat2, c.chanceStat3);
        random.Int(c.roll);
        // Each bonus uses two draws, the characteristic's index and then its value. The lowest
        // value of the range is used because it can be drawn whatever the range's width.
        for (int i = 0; i < c.bonuses; ++i) random.Int(0).Int(Range(C::Strength, 1).min);
        ItemPtr item = creator.CreateRandomItem(1, T::Boots);
        EXPECT_EQ(item->statBonus.size(), static_cast<std::size_t>(c.bonuses))
            << c.chanceStat2 << "/" << c.chanceStat3 << " roll " << c.roll;
        EXPECT_EQ(random.remaining(), 0u);
        // Drops draws left by a failed case so that they do not upset the next one.
        random.Clear();
    }
}

TEST_F(Items, DrawsTheCountThenEachCharacteristicAndItsValueAndAllowsRepeats) {
    // With both chances at 100 even the highest roll, 99, yields three bonuses. The seven draws
    // are that roll and three pairs, with index 6 for Attack and 12 for WoodBonus; Attack comes
    // twice to show that repeats are kept as separate bonuses.
    auto creator = Creator(100, 100);
    const auto attack = Range(C::Attack, 5);
    const auto wood = Range(C::WoodBonus, 5);
    // Values that fit only their own draw: drawn in another order, the scripted source refuses.
    random.Int(99).Int(6).Int(attack.max - 1).Int(12).Int(wood.min).Int(6).Int(attack.min);
    ItemPtr item = creator.CreateRandomItem(5, T::Weapon);
    EXPECT_EQ(random.remaining(), 0u);
    ASSERT_EQ(item->statBonus.size(), 3u);
    EXPECT_EQ(item->statBonus[0].stat, C::Attack);
    EXPECT_EQ(item->statBonus[0].value, attack.max - 1);
    EXPECT_EQ(item->statBonus[1].stat, C::WoodBonus);
    EXPECT_EQ(item->statBonus[1].value, wood.min);
    EXPECT_EQ(item->statBonus[2].stat, C::Attack);
    EXPECT_EQ(item->tier, 5);
    EXPECT_EQ(item->type, T::Weapon);
    EXPECT_EQ(item->attackEnchant, 0);
    EXPECT_EQ(game.sprites.Name(item->icon), "item_weapon_5");
    EXPECT_EQ(item->name(), "Elderwood Greataxe");

    // The upper end of a range is never drawn.
    random.Int(99).Int(6).Int(attack.max);
    // The maximum itself lies outside what the creator asks for, so the scripted source rejects
    // it. Clearing afterwards removes anything the aborted creation left behind.
    EXPECT_THROW(creator.CreateRandomItem(5, T::Weapon), std::logic_error);
    random.Clear();

    // A tier beyond the tables makes no item and draws nothing.
    EXPECT_THROW(creator.CreateRandomItem(6, T::Ring), std::out_of_range);
    // The script is empty here. std::out_of_range derives from std::logic_error but not the other
    // way round, so a plain std::logic_error from a refused draw would not pass for the tier
    // check.
    EXPECT_THROW(creator.CreateRandomItem(-1, T::Ring), std::out_of_range);
}

TEST_F(Items, ARebuiltItemKeepsItsEnchantAndEnchantingCountsUp) {
    // The last argument restores an enchant level already reached, as needed when an item is
    // rebuilt instead of newly made.
    Item item(game.dataItems, 3, T::Ring, {{C::Poisoning, 9}}, 4);
    EXPECT_EQ(item.attackEnchant, 4);
    EXPECT_EQ(game.sprites.Name(item.icon), "item_ring_3");
    item.EnchantItem();
    EXPECT_EQ(item.attackEnchant, 5);
    EXPECT_EQ(Item::StatBonus{}.stat, C::Accuracy);
    EXPECT_EQ(Item::StatBonus{}.value, 0);
}

// Each line carries its own index, so a translated name shows which line it was taken from.
std::vector<std::string> Lines(std::size_t n, const std::string& prefix) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < n; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

TEST_F(Items, TranslationsReplaceNamesAndAShortFileKeepsThemAll) {
    auto item = std::make_shared<Item>(game.dataItems, 0, T::Weapon, std::vector<Item::StatBonus>{});
    const SpriteId icon = item->icon;
    EXPECT_EQ(item->name(), "Rough Hatchet");

    // Seven types with six tiers need 42 lines. With 41 the call is refused and the old names
    // stay, instead of being replaced in part.
    EXPECT_FALSE(game.dataItems.TranslateKeys(Lines(41, "short")));
    EXPECT_EQ(item->name(), "Rough Hatchet");
    EXPECT_TRUE(game.dataItems.TranslateKeys(Lines(42, "item")));
    EXPECT_EQ(item->name(), "item12");  // type 2, tier index 0
    // Type 6 and tier 5 give 6 * 6 + 5 = 41, the last line.
    EXPECT_EQ(game.dataItems.GetItemName(T::Shield, 5), "item41");
    EXPECT_EQ(item->icon, icon);
    // A second translation must also work, so lines are placed by position and do not depend on
    // the names they replace.
    EXPECT_TRUE(game.dataItems.TranslateKeys(Lines(42, "again")));
    EXPECT_EQ(item->name(), "again12");

    ItemCreator& creator = game.dataItemCreator;
    EXPECT_FALSE(creator.TranslateKeys(Lines(12, "short")));
    EXPECT_EQ(creator.GetStatName(C::Attack_speed), "Attack speed");
    EXPECT_TRUE(creator.TranslateKeys(Lines(13, "stat")));
    EXPECT_EQ(creator.GetStatName(C::Attack_speed), "stat3");
    EXPECT_EQ(creator.GetAddToValue(C::WoodBonus), "%");  // units are not translated

    ResourceCatalogue& resources = game.dataResources;
    EXPECT_FALSE(resources.TranslateKeys(Lines(15, "short")));
    EXPECT_EQ(resources.NameOf(7), "Golden Acorn");
    EXPECT_TRUE(resources.TranslateKeys(Lines(16, "r")));
    EXPECT_EQ(resources.NameOf(3), "r6");
    EXPECT_EQ(resources.DescriptionOf(3), "r7");

    // Categories of different lengths take their lines one after the other.
    SpriteCatalog sprites;
    // Helmet has two tiers and takes k0 and k1, so Chest starts at k2. A fixed stride of six lines
    // per type would go wrong here.
    ItemCatalogue uneven({{"Helmet", {{"a", "x"}, {"b", "x"}}}, {"Chest", {{"c", "x"}, {"d", "x"}, {"e", "x"}}}},
                      sprites);
    EXPECT_TRUE(uneven.TranslateKeys(Lines(5, "k")));
    EXPECT_EQ(uneven.GetItemName(T::Helmet, 1), "k1");
    EXPECT_EQ(uneven.GetItemName(T::Chest, 0), "k2");
    EXPECT_EQ(uneven.GetItemName(T::Chest, 2), "k4");
}

TEST_F(Items, ALanguageSwitchRenamesWhatIsAlreadyInTheBag) {
    auto crown = std::make_shared<Item>(game.dataItems, 5, T::Helmet, std::vector<Item::StatBonus>{});
    // The crown was made before the switch. It shows the new name because name() reflects the
    // catalogue's present text and not a copy from its creation.
    ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode("de")));
    EXPECT_EQ(crown->name(), "Urholzkrone");
    EXPECT_EQ(game.dataItemCreator.GetStatName(C::Attack_speed), "Angriffstempo");
    EXPECT_EQ(game.dataResources.NameOf(0), "Bernsteinharz");
    ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode("en")));
    EXPECT_EQ(crown->name(), "Elderwood Crown");
}

}  // namespace
}  // namespace fw
