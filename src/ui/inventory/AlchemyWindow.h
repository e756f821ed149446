#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/inventory/InventoryServices.h"

namespace fw {

// The four craft slots of the alchemy page: wood in, one resource out hours later.
class AlchemyWindow final : public AlchemyWindowView {
public:
    struct CraftSlotView {
        Label* textCraftTime = nullptr;
        Node* getButton = nullptr;
        Node* craftButton = nullptr;
        Label* name = nullptr;  // the resource the slot makes
    };
    AlchemyWindow(InventoryServices& s, Node& page, std::function<void()> updateResources);
    bool shown() const override { return page_.activeInHierarchy(); }
    void UpdateWindow();
    void UpdateCraftSlot(int id) override;
    void UpdateTimerData(int id, std::int64_t progressTime) override;
    void OnCraftClicked(int slotId);
    void OnGetResultClicked(int slotId);

    std::array<CraftSlotView, GameClock::kCraftSlots> craftSlots{};

private:
    Node& page_;
    Alchemy& alchemy_;
    GameClock& time_;
    GameAudio& audio_;
    const ResourceCatalogue& resources_;
    std::function<void()> updateResources_;
};

}  // namespace fw
