/*
 * Turns the hero's belongings and growth into JSON under the keys bag, equipment, destruction,
 * mainStats and skills of the state it is given. Small helpers shape an item, a list of items and
 * a triple of main stats, and the public function combines them. The game is only read, and other
 * keys already in the state stay as they are.
 */
#include "lifecycle/ItemsState.h"

#include "lifecycle/Game.h"

namespace fw {

namespace {

// Indexed like `Skills::StatPoints`; both must keep the same order, and a further skill needs its
// name here.
const char* const kSkillNames[] = {"Strength", "Agility",     "Intellect",
                                   "Accuracy", "Crit_chance", "Armor_penetration"};

nlohmann::json Describe(const Game& game, const Item& item) {
    // Starts as an array so that an item without bonuses gives [] rather than null.
    nlohmann::json bonuses = nlohmann::json::array();
    for (const auto& b : item.statBonus)
        bonuses.push_back({{"stat", kCharacteristicNames[Index(b.stat)]}, {"value", b.value}});
    return {{"type", Item::kTypeNames[static_cast<std::size_t>(item.type)]},
            {"tier", item.tier},
            {"name", item.name()},
            {"icon", game.sprites.Name(item.icon)},
            {"enchant", item.attackEnchant},
            {"bonuses", bonuses}};
}

// Each pointer is dereferenced unchecked, so the list must hold no empty entries; worn slots,
// which may be empty, are tested by the caller instead.
nlohmann::json Describe(const Game& game, const std::vector<ItemPtr>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items) list.push_back(Describe(game, *item));
    return list;
}

// The position is the stat: {3, 1, 0} becomes Strength 3, Agility 1, Intellect 0.
nlohmann::json ByMainStat(const std::array<int, 3>& values) {
    return {{"Strength", values[0]}, {"Agility", values[1]}, {"Intellect", values[2]}};
}

}  // namespace

void DescribeItemsState(const Game& game, nlohmann::json& state) {
    const Inventory& bag = game.inventory;
    state["bag"] = {{"items", Describe(game, bag.items)},
                    {"itemsCount", bag.itemsCount()},
                    {"slotsMax", bag.slotsMax},
                    {"slotsBuyPrice", bag.slotsBuyPrice},
                    {"resources", bag.resources}};

    nlohmann::json slots = nlohmann::json::object();
    for (std::size_t t = 0; t < game.equipment.equipment.size(); ++t) {
        const auto& worn = game.equipment.equipment[t];
        // The slot's index is also its item type. An empty slot keeps its key with null, so a
        // reader finds the same keys whatever is worn.
        slots[Item::kTypeNames[t]] = worn ? Describe(game, *worn) : nlohmann::json();
    }
    nlohmann::json sums = nlohmann::json::object();
    // Names and sums share one index, so zero bonuses are listed too.
    for (std::size_t c = 0; c < kCharacteristicNames.size(); ++c)
        sums[kCharacteristicNames[c]] = game.equipment.itemBonusStats[c];
    state["equipment"] = {{"slots", slots}, {"itemBonusStats", sums}};

    state["destruction"] = {{"items", Describe(game, game.itemDestructor.items)},
                            {"reward", game.itemDestructor.GetRewardValue()}};

    const MainStats& m = game.character.mainStats;
    state["mainStats"] = {
        {"stats", ByMainStat(m.Stats)},         {"woodRequire", ByMainStat(m.WoodRequire)},
        {"resourceRequire", m.ResourceRequire}, {"resourceInvested", m.ResourceInvested},
        {"upgradesCount", m.upgradesCount},     {"resourceFilledAll", m.ResourceFilledAll()}};

    const Skills& s = game.character.skills;
    nlohmann::json points = nlohmann::json::object();
    for (std::size_t i = 0; i < s.StatPoints.size(); ++i) points[kSkillNames[i]] = s.StatPoints[i];
    state["skills"] = {{"freePoints", s.FreePoints},
                       {"statPoints", points},
                       {"gemsPrice", s.gemsPrice},
                       {"woodPrice", s.woodPrice},
                       {"resourcePrice", s.resourcePrice}};
}

}  // namespace fw
