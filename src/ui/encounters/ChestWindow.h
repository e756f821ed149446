#pragma once

#include <array>
#include <functional>
#include <optional>

#include "encounters/VisitPass.h"
#include "ui/EncounterServices.h"

namespace fw {

// Three closed chests: the first opened in a visit is free, each further one costs a gem. Closing
// the window lets the hero run on; a chest opens only while its visit is open.
class ChestWindow final : public Window {
public:
    static constexpr int gemsPrice = 1;
    static constexpr int kChests = 3;

    explicit ChestWindow(EncounterServices& s);

    void OpenWindow(std::function<void()> onWindowClosed);
    // A chest already open takes nothing. A chest, free or paid, whose reward is an item finds the
    // bag full: refused before anything is spent, with the full-bag notice; the chest stays closed
    // (the free one stays free) and the reward waits for the next try, so tapping again (here or on
    // another chest) does not draw a new one.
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
    RewardData rewardData;
    int tryCount = 0;
    std::array<bool, kChests> chestOpened{};
    std::function<void()> OnWindowClosed;
    const VisitPass* visit = nullptr;  // the chest's visit, which the window only shows

private:
    EncounterServices& s_;
    std::optional<RewardData> held_;  // a paid item reward waiting for room in the bag
    SpriteId closedSprite_, openSprite_;
};

}  // namespace fw
