// The Game's side of the inventory window: what it is handed and the state it shows.
#include "lifecycle/Automation.h"
#include "lifecycle/Game.h"
#include "run/ObjectSpawner.h"
#include "run/Target.h"

namespace fw {

// The services are kept in a member because the window is built on a reference to them. `alchemy`
// and `canvasGame` are dereferenced here, so both must exist before the call, and `treeAhead` is
// set before the window is constructed.
void Game::MakeInventoryWindow() {
    inventoryServices = std::make_unique<InventoryServices>(
        InventoryServices{scene, sprites, windows, texts, audio, character, inventory, equipment,
                          itemDestructor, dataResources, dataItemCreator, managerTime, *alchemy, *this});
    // The first tree on the road ahead, as it was built; with none on the road, the one the
    // spawner would build now (at the felled-tree count, in its location).
    inventoryServices->treeAhead = [this] {
        // Evaluated at each call, so the answer follows the run as it stands then; without a run
        // or a spawner it is a default `TreeDefences`.
        if (!run || !run->spawner) return TreeDefences{};
        // Targets without a tree are passed over, so the order of `activeTargets` decides which
        // tree answers.
        for (const Target* t : run->spawner->activeTargets)
            if (t->tree)
                return TreeDefences{t->tree->dodge, t->tree->block, t->tree->evasion, t->tree->armor,
                                    t->tree->resistance};
        const auto location = static_cast<Location>(run->spawner->currentLocationId);
        return Tree::DefencesAt(character.killedTrees, run->locations.GetLocationData(location));
    };
    inventoryWindow = std::make_unique<InventoryWindow>(*inventoryServices);
    // A plain pointer: `inventoryWindow` stays the owner and has to outlive the canvas's use of
    // it.
    canvasGame->inventory = inventoryWindow.get();
}

// Rewrites labels that already hold words of the old language. If the texts refuse the keys it
// returns false before touching a label. Past that point the run and its health bar must exist,
// while the encounters, the hero's display and the inventory window may be absent.
bool Game::TranslateTexts(const std::vector<std::string>& keys) {
    if (!texts.TranslateKeys(keys)) return false;
    run->hpBar->SetLevelCaption(texts.Text(InterfaceTexts::kLevelPrefix));
    if (encounters && encounters->fortuneWindow) encounters->fortuneWindow->RefreshPrize();
    if (encounters && encounters->blacksmithWindow) encounters->blacksmithWindow->RefreshRule();
    // The enchanter's title names the chosen item, not the line that asks for one.
    if (encounters && encounters->enchanterWindow && encounters->enchanterWindow->shown())
        encounters->enchanterWindow->UpdateWindow();
    // The location's name is a line of this file: the road's name in the new words.
    if (heroHud) heroHud->ShowLocation(LocationName());
    // Item, resource and characteristic names on the open pages were written in the old language.
    if (inventoryWindow && inventoryWindow->shown()) {
        // The pages come first, then the info windows, each filled again from the selection it
        // already shows.
        inventoryWindow->RefreshShownWindows();
        // The button on show is read back and passed in, so the refill keeps the same action on
        // offer.
        if (inventoryWindow->window_Item_Info.shown() && inventoryWindow->selectedItem)
            inventoryWindow->window_Item_Info.UpdateInfo(*inventoryWindow->selectedItem,
                                                         inventoryWindow->window_Item_Info.shownButton());
        if (inventoryWindow->window_Resource_Info.shown())
            inventoryWindow->window_Resource_Info.UpdateInfo(
                inventoryWindow->selectedResource,
                inventoryWindow->window_Resource_Info.useButton->activeSelf());
    }
    return true;
}

// The new code is stored before the refreshes, which run with it in place; a repeat of the current
// language ends at once.
void Game::OnLanguageChanged(const Translations::Language& language) {
    if (scene.language == language.code) return;
    scene.language = language.code;
    // Numbers are written as the new language writes them.
    RefreshCurrency();
    if (heroHud) heroHud->Refresh(true);
    run->hpBar->SetLevelCaption(texts.Text(InterfaceTexts::kLevelPrefix));
    if (inventoryWindow && inventoryWindow->shown()) inventoryWindow->RefreshShownWindows();
    // Prices are rewritten even while this window is closed; the shop and energy windows below are
    // refreshed only if shown.
    if (inventoryWindow) inventoryWindow->window_BuyGems.ShowPrices();
    if (encounters && encounters->shopWindow->shown()) encounters->shopWindow->UpdateWindow();
    if (encounters && encounters->energyWindow->shown()) encounters->energyWindow->ShowRegeneration();
}

}  // namespace fw

namespace fw {

namespace {
// Indexed by page number, in the order of `window_Inventory_mini`. A new page needs its name here
// too, since the loop below runs up to `kPages`.
constexpr const char* kPageNames[] = {"mainStats", "equipment", "characteristics",
                                      "skills",    "alchemy",   "destruction"};
// Indexed by `shownButton()`: 0 reads as equip, 3 as removeDestruction.
constexpr const char* kActionNames[] = {
    "equip",         "unequip",          "addDestruction", "removeDestruction",
    "addBlackSmith", "removeBlackSmith", "addEnchanter",   "removeEnchanter"};
}  // namespace

// The window must already have been made. Details of the two info windows are added only while
// those are shown, so a reader checks their `shown` first.
nlohmann::json DescribeInventoryWindow(const Game& game) {
    const InventoryWindow& w = *game.inventoryWindow;
    nlohmann::json d;
    d["shown"] = w.shown();
    d["bagShown"] = w.leftSide->activeInHierarchy();
    d["pagesShown"] = w.rightSide->activeInHierarchy();
    d["bagNew"] = w.newDot && w.newDot->activeSelf();
    // Stays null when no page is active; if several were, the last would win.
    d["page"] = nullptr;
    for (int i = 0; i < InventoryWindow::kPages; ++i)
        if (w.window_Inventory_mini[static_cast<std::size_t>(i)]->activeSelf()) d["page"] = kPageNames[i];
    d["bagPage"] = w.list_inventory_items->parent()->activeSelf() ? "items" : "resources";
    d["bagSlots"] = w.childSlotsCount;
    const ItemInfoWindow& item = w.window_Item_Info;
    d["itemInfo"] = {{"shown", item.shown()}};
    if (item.shown()) {
        // A negative number means no button, written as null.
        const int b = item.shownButton();
        d["itemInfo"].update({{"name", item.title->text()},
                              {"tier", item.tier->text()},
                              {"enchant", item.text_enchantLevel->text()},
                              {"button", b >= 0 ? nlohmann::json(kActionNames[b]) : nlohmann::json()}});
        // A row needs both its label and an active name widget; with none the result is an empty
        // array, not null.
        nlohmann::json rows = nlohmann::json::array();
        for (std::size_t r = 0; r < 3; ++r)
            if (item.statNames[r] && w.window_Item_Info.widgets["StatName" + std::to_string(r)].activeSelf())
                rows.push_back({{"stat", item.statNames[r]->text()}, {"value", item.statValues[r]->text()}});
        d["itemInfo"]["bonuses"] = rows;
    }
    const ResourceInfoWindow& res = w.window_Resource_Info;
    d["resourceInfo"] = {{"shown", res.shown()}};
    if (res.shown())
        d["resourceInfo"].update({{"resource", w.selectedResource},
                                  {"name", res.title->text()},
                                  {"useButton", res.useButton->activeSelf()}});
    d["rankUpShown"] = w.windowUpgrade.shown();
    d["skillPointsShown"] = w.window_buy_skill_points.shown();
    d["buySlotShown"] = w.window_AddInventory.shown();
    d["buyGemsShown"] = w.window_BuyGems.shown();
    return d;
}

}  // namespace fw
