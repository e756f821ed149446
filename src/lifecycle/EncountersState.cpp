/*
 * Writes the state of the road encounters into the automation JSON under "encounters".
 * DescribeEncounters first assigns one object for each encounter, using Short for items and Reward
 * for the wheel's sectors, then adds a "visit" word to each and two values about the road windows.
 * It only reads the game, and needs its encounter windows to exist already.
 */
#include "lifecycle/EncountersState.h"

#include "lifecycle/Game.h"

namespace fw {

namespace {
// Indexed by the integer value of rewardCategory, so the order must follow that enum.
const char* const kCategories[] = {"Currency", "Resources", "Item", "Exp"};

nlohmann::json Short(const Game& game, const Item& item) {
    return {{"type", Item::kTypeNames[static_cast<std::size_t>(item.type)]},
            {"tier", item.tier},
            {"enchant", item.attackEnchant},
            {"icon", game.sprites.Name(item.icon)}};
}

nlohmann::json Reward(const Game& game, const RewardData& r) {
    nlohmann::json j = {{"category", kCategories[static_cast<int>(r.rewardCategory)]},
                        {"tier", r.tierRewardId},
                        {"count", r.countText()}};
    // Without a sprite the "icon" key is left out altogether, so a reader must test for it.
    if (r.icon() != kNoSprite) j["icon"] = game.sprites.Name(r.icon());
    return j;
}
// The switch has no default, which lets compilers that check enum switches point out a new state.
// Until it gets a case, such a state would read "passed".
const char* VisitName(const VisitPass& visit) {
    switch (visit.state()) {
        case VisitState::Arrived: return "arrived";
        case VisitState::Open: return "open";
        case VisitState::Hidden: return "hidden";
        case VisitState::Passed: break;
    }
    return "passed";
}
}  // namespace

void DescribeEncounters(const Game& game, nlohmann::json& state) {
    const EncounterWindows& e = *game.encounters;
    // operator[] creates the member on first use, and `out` refers to it inside `state`, so the
    // writes below need no copy back.
    nlohmann::json& out = state["encounters"];
    const auto& chest = e.chest;
    out["chest"] = {{"tryCount", chest.tryCount},
                    {"opened", chest.chestOpened},
                    {"visiting", e.chest.playerPassAction.active()}};
    const auto& wheel = e.fortune;
    nlohmann::json sectors = nlohmann::json::array();
    for (const auto& r : wheel.sectors) sectors.push_back(Reward(game, r));
    out["fortune"] = {{"angle", wheel.angle()},       {"speed", wheel.speed},
                      {"rotating", wheel.isRotating}, {"lastWinner", wheel.lastWinner},
                      {"sectors", sectors},           {"visiting", e.fortune.playerPassAction.active()}};
    // An explicit array, so an empty blacksmith reports [] and not null. Its entries are
    // dereferenced, so none may be null.
    nlohmann::json merge = nlohmann::json::array();
    for (const auto& item : e.blacksmith.itemsToMerge) merge.push_back(Short(game, *item));
    out["blacksmith"] = {{"itemsToMerge", merge},
                         {"adsUsed", e.blacksmithWindow->adsUsed},
                         {"visiting", e.blacksmith.visiting()},
                         {"slotsHeldOutside", game.inventory.slotsHeldOutside}};
    const auto& ench = e.enchanter;
    // "item" is present even with nothing selected; it is then null, unlike the optional icon in
    // Reward.
    out["enchanter"] = {
        {"item", ench.selectedItem ? Short(game, *ench.selectedItem) : nlohmann::json(nullptr)},
        {"chance", ench.CurrentChance()},
        {"bonusAds", ench.currentBonusAds},
        {"adsWatched", e.enchanterWindow->adsWatched},
        {"successes", e.enchanterWindow->successes},
        {"failures", e.enchanterWindow->failures},
        {"visiting", ench.visiting()}};
    const auto& shop = e.shop;
    out["shop"] = {{"usedPremium", shop.usedPremium},
                   {"usedSwap", shop.usedSwap},
                   {"usedTier2", shop.usedTier2},
                   {"visiting", e.shop.OnTargetPassed.active()}};
    // The flags are inverted: true means the offer has not been taken yet.
    out["midas"] = {{"free", !e.midas.freeTaken}, {"ads", !e.midas.adsTaken}, {"gems", !e.midas.gemsTaken}};
    // These must follow the assignments above, each of which replaces its whole object and would
    // drop a "visit" added earlier. "visiting" comes from a yes-or-no query, while "visit" names
    // one of four states.
    out["chest"]["visit"] = VisitName(e.chest.playerPassAction);
    out["fortune"]["visit"] = VisitName(e.fortune.playerPassAction);
    out["midas"]["visit"] = VisitName(e.midas.visit());
    out["shop"]["visit"] = VisitName(e.shop.OnTargetPassed);
    out["blacksmith"]["visit"] = VisitName(e.blacksmith.OnTargetPassed);
    out["enchanter"]["visit"] = VisitName(e.enchanter.OnTargetPassed);
    out["roadWindowsShown"] = e.roadWindowsShown();
    out["windowWaiting"] = e.windowWaiting();
}

}  // namespace fw
