#pragma once

#include <array>
#include <functional>

#include "encounters/VisitPass.h"
#include "ui/EncounterServices.h"

namespace fw {

// The wheel of fortune: six rewards rolled when the window opens, one free spin and one for a gem a
// visit. A spin slows down in steps each frame; the sector under the pointer when it stops is paid.
class FortuneWindow final : public Window {
public:
    static constexpr int gemsPrice = 1;
    static constexpr int kSectors = 6;
    static constexpr float kSectorOffset = 30;  // half a sector: sector k wins from 60k-30 to 60k+30

    explicit FortuneWindow(EncounterServices& s);

    void OpenWindow(std::function<void()> onPlayerPass);
    void UpdateRewards();
    void ResetWindow();
    // Free or for a gem, a spin with the bag full and an item on the wheel is refused before anything
    // is spent, with the full-bag notice; the spin stays offered. Only while the visit is open.
    void OnRotateFreeClicked();
    void OnRotateByGemsClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }
    // A second win of an item sector pays a new item of the same tier and type: the first one is
    // already in the bag.
    void ClaimReward(int id);
    // One frame of the spin routine, `dt` in scaled game seconds.
    void Update(float dt);

    // The wheel's angle counter-clockwise in degrees, 0 up to 360, and the winning sector for it.
    float angle() const { return angle_; }
    static int SectorAt(float angle);
    void SetAngle(float degrees);

    Node* wheel = nullptr;
    std::array<Node*, kSectors> rewardsIcons{};
    std::array<Label*, kSectors> rewardsCount{};
    Node* buttonFreeRotate = nullptr;
    Node* buttonGemsRotate = nullptr;
    std::array<RewardData, kSectors> rewards;
    bool isRotating = false;
    float speed = 0;
    float speedDown = 0;
    int lastWinner = -1;
    std::function<void()> OnPlayerPassed;
    const VisitPass* visit = nullptr;  // the wheel's visit, which the window only shows

private:
    bool CanSpin();
    void StartSpin();
    void Step(float dt);
    void PlaceSectors();

    EncounterServices& s_;
    float angle_ = 0;
    float lastFrame_ = 1.f / 60.f;
    std::array<Node*, kSectors> countNodes_{};
};

}  // namespace fw
