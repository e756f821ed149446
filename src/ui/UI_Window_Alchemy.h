#pragma once

#include <array>
#include <cstdint>

#include "time/Alchemy.h"
#include "time/ManagerTime.h"
#include "ui/EncounterServices.h"

namespace fw {

// The alchemy window: four craft slots that turn wood into one unit of a resource over one to five
// hours of real time, also while the game is closed. The slots' states live in the clock; the window
// only shows them. A hero page may host it as one of its panels.
class UI_Window_Alchemy final : public Window, public AlchemyWindowView {
public:
    struct CraftSlot {
        Label* textCraftTime = nullptr;
        Node* getButton = nullptr;
        Node* craftButton = nullptr;
    };

    UI_Window_Alchemy(EncounterServices& s, ManagerTime& timeManager, Alchemy& alchemy);

    void Click_Button_Open();
    void Click_Button_Close();
    void Close() override { Click_Button_Close(); }
    bool shown() const override { return Window::shown(); }
    void UpdateWindow();
    void UpdateCraftSlot(int id) override;
    void UpdateTimerData(int id, std::int64_t progressTime) override;
    void Click_Button_Craft(int slotId);
    void Click_Button_GetResult(int slotId);

    std::array<CraftSlot, ManagerTime::kCraftSlots> craftSlots{};
    ManagerTime& timeManager;

private:
    Alchemy& alchemy_;
    EncounterServices& s_;
};

}  // namespace fw
