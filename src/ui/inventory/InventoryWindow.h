#pragma once

#include "localization/NumberFormat.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/inventory/AlchemyWindow.h"
#include "ui/inventory/BuyGemsWindow.h"
#include "ui/inventory/BuySlotWindow.h"
#include "ui/inventory/InventoryServices.h"
#include "ui/inventory/ItemInfoWindow.h"
#include "ui/inventory/ResourceInfoWindow.h"

namespace fw {

// The inventory window of the main screen: the bag (left side: items and resources pages) and the
// six hero pages beside it (main stats, equipment, characteristics, skills, alchemy, destruction),
// with the small windows they open. On a tall screen the hero pages stand above the bag; a window
// that opens the bag alone (the blacksmith, the enchanter) has the space above it.
class InventoryWindow final : public Window {
public:
    static constexpr int kPages = 6;
    static constexpr int kPremadeBagSlots = 15;
    // The bag's grid shrinks its slots, down to a touch target's size, so that every slot held and
    // the next one to buy are in sight.
    static constexpr float kBagSlotLargest = 88;

    InventoryWindow(InventoryServices& s);

    // Binds the bag slots made with the window (from the screen's Init).
    void LoadBagItems();
    void RefreshShownWindows();
    void OnOpenLeftSideClicked();
    void OnOpenInventoryClicked();
    // Something new arrived in the bag: the dot on the bag button shows until the bag is opened.
    void MarkNew();
    Node* newDot = nullptr;
    void OnCloseInventoryClicked();
    void Close() override { OnCloseInventoryClicked(); }
    void OnBagButtonClicked(int id);

    // Hero pages.
    void RefreshMainStats();
    void RefreshCharacteristics();
    void RefreshSkills();
    void UpdateDestroyWindow();
    void OnWoodUpgradeStatClicked(int id);
    void OnPutResourceClicked(int id);
    void OnUpgradeMainStatsClicked();
    void OnUpgradeMainStatsAcceptClicked(bool adBonus);
    void OnOpenWindowBuySkillPointsClicked();
    void OnCloseWindowBuySkillPointsClicked();
    void OnSkillBuyPointWoodClicked();
    void OnSkillBuyPointGemsClicked();
    void OnSkillLearnClicked(int id);

    // Bag.
    void OnItemsWindowOpenClicked(bool playSound);
    void OnResourceWindowOpenClicked(bool playSound);
    void RefreshBag();
    void RefreshResources();
    void RefreshEquipment();
    void UpdateEquipSlot(const Item& item);
    void RemoveEquipSlot(Item::Type type);
    void CreateItemButton();
    void OnBagItemClicked(int k);
    // The button a bag click offers now: blacksmith, enchanter, destruction page, else equip.
    int BagButtonIndex() const;
    void OnItemEquipmentClicked(int type);
    void OnDestructionPlaceClicked(int place);
    void OnItemSlotBlacksmithClicked(int slot);
    void OnItemSlotEnchanterClicked();
    void OnResourceSlotClicked(int id);
    void OnResourceSlotNoButtonClicked(int id);
    void ShowItemInfo(const ItemPtr& item, int showButton);
    void ShowResourceInfo(int resourceId, bool showUseButton);
    void OnEquipSelectedItemClicked();
    void OnUnEquipSelectedItemClicked();
    void OnResourceUseSelectedClicked();
    void OnAddItemToDestroyClicked();
    void OnRemoveItemToDestroyClicked();
    void OnDestroyItemsClicked();
    void OnAddItemToBlacksmithClicked();
    void OnRemoveItemFromBlacksmithClicked();
    void OnAddItemToEnchantClicked();
    void OnRemoveItemFromEnchanterClicked();

    bool pageShown(int id) const {
        return window_Inventory_mini[static_cast<std::size_t>(id)]->activeInHierarchy();
    }
    bool itemsPageShown() const { return list_inventory_items->parent()->activeInHierarchy(); }

    // The redraws the last central refresh made, in order: "bag" or "resources", then at most one
    // of "page0", "page2" ... "page5". Cleared at each refresh.
    std::vector<std::string> refreshLog;

    Node* leftSide;
    Node* rightSide;
    std::array<Node*, kPages> window_Inventory_mini{};
    std::array<Node*, kPages> button_Inventory_mini{};

    // Main-stat page.
    Label* text_lvl_value;
    Label* text_exp_value;
    Image* exp_bar;
    Label* text_strength_value;
    Label* text_agility_value;
    Label* text_intellect_value;
    std::array<Label*, 3> text_wood_requirements{};
    std::array<Label*, 3> text_resource_invested{};
    std::array<Node*, 3> plus{};
    // Under each stat: what one more point adds to the characteristics ("+1 Armor penetration").
    std::array<Label*, 3> text_wood_gain{};
    // Over the rank-up's two buttons: the Attack each would add.
    Label* text_rank_gain = nullptr;
    Label* text_rank_gain_double = nullptr;
    std::array<Image*, 3> icons_Resource{};
    Node* buttonUpgrade;
    Window windowUpgrade;
    // Characteristics page.
    std::array<Label*, 13> text_stats_name{};
    std::array<Label*, 13> text_stats_value{};
    // Under each name: the chance a rating gives against the next tree, or what the value means.
    std::array<Label*, 13> text_stats_meaning{};
    // Skills page.
    Label* text_free_points_value;
    std::array<Label*, 6> text_stats_points_values{};
    Label* text_buy_points_wood_price;
    Label* text_buy_points_resource_price;
    Label* text_buy_points_gems_price;
    Window window_buy_skill_points;
    Node* require_lvl_message_skills;
    std::array<Image*, 3> require_lvl_skills{};
    // Equipment page.
    std::array<Node*, Item::kTypeCount> eqquipedItemsIcons{};
    std::array<Label*, Item::kTypeCount> equipEnchantLevel{};
    // Destruction page.
    std::array<Node*, ItemDestructor::maxItems> destroyIcons{};
    std::array<Label*, ItemDestructor::maxItems> destroyEnchantLevel{};
    Label* resourceCount;

    // Bag.
    Node* list_inventory_items;
    Node* list_inventory_resources;
    Label* text_bagitems_limit;
    Node* button_InventoryItems;
    Node* button_InventoryResources;
    int childSlotsCount = 0;
    ItemPtr selectedItem;
    int selectedResource = 0;

    ItemInfoWindow window_Item_Info;
    ResourceInfoWindow window_Resource_Info;
    BuySlotWindow window_AddInventory;
    BuyGemsWindow window_BuyGems;
    AlchemyWindow window_Alchemy;
    // The encounter windows beside the bag; set by the game once they exist.
    ItemSlotsWindowView* window_BlackSmith = nullptr;
    ItemSlotsWindowView* window_Enchanter = nullptr;
    // Another main-screen button the window lies over, hidden with the others while it is open.
    void CoverHudButton(Node& button) { coveredHud_.push_back(&button); }

private:
    // A figure as the interface language writes it.
    std::string Num(std::int64_t value) const { return NumberFormat::Grouped(value, s_.scene.language); }
    void BuildHeroPages();
    // What the main stats becoming `mainStatsAfter` changes in the characteristics past the three
    // main stats, the first two: "+1 Attack, +1 Armor penetration"; only Attack with `attackOnly`.
    std::string GainText(const std::array<int, 3>& mainStatsAfter, bool attackOnly) const;
    std::string Meaning(Characteristic c) const;
    // The characteristics page was looked at: what changes from now on is marked on the next look.
    void MarkCharacteristicsSeen();
    void RefreshRankUpGains();
    CharacteristicArray seenStats_{};
    bool seenStatsValid_ = false;
    void BuildBag();
    void BuildEquipmentPage(Node& page);
    void BuildDestructionPage(Node& page);
    Node& MakeBagSlot(int k);
    void PlaceBagSlots();
    void CloseItemInfo() { window_Item_Info.Hide(); }
    void CoverHud(bool covered);
    InventoryServices s_;
    std::vector<Node*> bagWells_;
    Node* bagLocked_ = nullptr;
    std::vector<Node*> coveredHud_;  // the main screen's buttons under the window
    float bagSlotSize_ = 88;
};

}  // namespace fw
