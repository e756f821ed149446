#pragma once

#include <array>
#include <functional>
#include <string>

#include "encounters/Fortune.h"
#include "ui/EncounterServices.h"

namespace fw {

// The wheel's window: shows the wheel of the visit turning and forwards the taps; closing it (once
// the wheel has stopped) lets the hero run on.
class FortuneWindow final : public Window {
public:
    static constexpr int gemsPrice = Fortune::gemsPrice;
    static constexpr int kSectors = Fortune::kSectors;

    FortuneWindow(EncounterServices& s, Fortune& fortune);

    void OpenWindow();
    void UpdateRewards();
    void ResetWindow();
    void OnRotateFreeClicked();
    void OnRotateByGemsClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }
    // The wheel's sector `id` stands out and is paid.
    void ClaimReward(int id);
    // Writes the shown prize again, in the language now set.
    void RefreshPrize();
    // One frame in scaled game seconds: the spin, drawn.
    void Update(float dt);
    float angle() const { return fortune.angle(); }
    static int SectorAt(float angle) { return Fortune::SectorAt(angle); }
    void SetAngle(float degrees);

    Node* wheel = nullptr;
    std::array<Node*, kSectors> rewardsIcons{};
    std::array<Label*, kSectors> rewardsCount{};
    Node* buttonFreeRotate = nullptr;
    Node* buttonGemsRotate = nullptr;
    // The banner that names what the last spin paid ("+50 wood", an item's name).
    Node* prize = nullptr;
    Label* prizeText = nullptr;
    Fortune& fortune;

private:
    void PlaceSectors();
    std::string PrizeText(const RewardData& reward) const;
    EncounterServices& s_;
    std::array<Node*, kSectors> countNodes_{};
};

}  // namespace fw
