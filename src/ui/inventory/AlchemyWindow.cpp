#include "ui/inventory/AlchemyWindow.h"

#include "ui/Countdown.h"

namespace fw {

AlchemyWindow::AlchemyWindow(InventoryServices& s, Node& page, std::function<void()> updateResources)
    : page_(page),
      alchemy_(s.alchemy),
      time_(s.managerTime),
      audio_(s.audio),
      resources_(s.dataResources),
      updateResources_(std::move(updateResources)) {}

void AlchemyWindow::UpdateWindow() {
    for (int i = 0; i < GameClock::kCraftSlots; ++i) UpdateCraftSlot(i);
}

void AlchemyWindow::UpdateCraftSlot(int id) {
    const auto k = static_cast<std::size_t>(id);
    CraftSlotView& v = craftSlots.at(k);
    if (!v.textCraftTime) return;
    // Names follow the language, so they are written at every redraw.
    v.name->SetText(resources_.NameOf(alchemy_.craftSlot(id).rewardResourceId));
    if (time_.CraftCanGetResult(id)) {
        v.craftButton->SetActive(false);
        v.getButton->SetActive(true);
        v.textCraftTime->SetText(CountdownHoursMinutesSeconds(0));
    } else if (time_.CraftProcessed(id)) {
        v.craftButton->SetActive(false);
        v.getButton->SetActive(false);
        UpdateTimerData(id, time_.timeToEndCrafts[k]);
    } else {
        v.craftButton->SetActive(true);
        v.getButton->SetActive(false);
        v.textCraftTime->SetText(CountdownHoursMinutesSeconds(GameClock::timeCraftsTotal[k]));
    }
}

void AlchemyWindow::UpdateTimerData(int id, std::int64_t progressTime) {
    const auto k = static_cast<std::size_t>(id);
    if (!craftSlots.at(k).textCraftTime) return;
    craftSlots[k].textCraftTime->SetText(
        CountdownHoursMinutesSeconds(GameClock::timeCraftsTotal[k] - progressTime));
}

void AlchemyWindow::OnCraftClicked(int slotId) {
    if (!alchemy_.Craft(slotId)) return;
    UpdateCraftSlot(slotId);
    audio_.PlayInventory(4);
}

void AlchemyWindow::OnGetResultClicked(int slotId) {
    if (!alchemy_.TakeResult(slotId)) return;
    UpdateCraftSlot(slotId);
    if (updateResources_) updateResources_();
    audio_.PlayInventory(4);
}

}  // namespace fw
