#pragma once

#include <array>
#include <functional>

#include "encounters/Chest.h"
#include "ui/EncounterServices.h"

namespace fw {

// The chest's window: shows the three chests of the visit and forwards the taps. Closing it lets the
// hero run on.
class ChestWindow final : public Window {
public:
    static constexpr int gemsPrice = Chest::gemsPrice;
    static constexpr int kChests = Chest::kChests;

    ChestWindow(EncounterServices& s, Chest& chest);

    void OpenWindow();
    // A tap on a chest or its open button: the chest decides, the window shows what came out.
    void OnOpenChestClicked(int chestId);
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }
    void ResetWindow();
    void UpdateAndGetReward(int chestId);

    std::array<Node*, kChests> iconSlots{};
    std::array<Label*, kChests> textCount{};
    std::array<Node*, kChests> chests{};
    std::array<Node*, kChests> buttonsBuy{};
    std::array<Node*, kChests> buttonsOpen{};
    Chest& chest;

private:
    EncounterServices& s_;
    SpriteId closedSprite_, openSprite_;
};

}  // namespace fw
