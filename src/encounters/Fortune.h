#pragma once

#include <array>
#include <functional>

#include "encounters/Rewards.h"
#include "encounters/VisitPass.h"

namespace fw {

class Character;
class DebugLog;
class Inventory;
class ItemCreator;
class ItemFeedback;
class Random;

// The wheel of fortune on the road: six rewards rolled when the hero arrives, one free spin and one
// for a gem a visit. A spin slows down in steps each frame; the sector under the pointer when it
// stops is paid. Only an open visit spins, and with an item on the wheel and the bag full either
// spin is refused before anything is spent, with the full-bag notice, and stays offered.
class Fortune final : public PassOnClose {
public:
    static constexpr int gemsPrice = 1;
    static constexpr int kSectors = 6;
    static constexpr float kSectorOffset = 30;  // half a sector: sector k wins from 60k-30 to 60k+30

    Fortune(Character& character, Inventory& inventory, ItemCreator& itemCreator, ItemFeedback& feedback,
            Random& random, DebugLog& log)
        : character_(character), inventory_(inventory), itemCreator_(itemCreator), feedback_(feedback),
          random_(random), log_(log) {}

    void OnPlayerAchieved(std::function<void()> onPlayerPass) override;
    // Each true when the wheel starts turning (its first step runs at once).
    bool SpinFree();
    bool SpinGems();
    // One frame in scaled game seconds: the sector the wheel has just stopped in, else -1. The
    // sector is paid by ClaimReward.
    int Update(float dt);
    // Pays sector `id`. A second win of an item sector pays a new item of the same tier and type:
    // the first one is already in the bag.
    void ClaimReward(int id);
    // The wheel's angle counter-clockwise in degrees, 0 up to 360, and the winning sector for it.
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    static int SectorAt(float angle);

    ChestRewardTable* table = nullptr;  // set by whoever holds the tables
    std::array<RewardData, kSectors> sectors;
    bool isRotating = false;
    float speed = 0;
    float speedDown = 0;
    int lastWinner = -1;
    // What the last claim paid, its item included (the sector's own record gives the item away).
    RewardData lastPrize;
    bool freeUsed = false, gemsUsed = false;

private:
    bool CanSpin();
    void Start();
    void Step(float dt);
    Character& character_;
    Inventory& inventory_;
    ItemCreator& itemCreator_;
    ItemFeedback& feedback_;
    Random& random_;
    DebugLog& log_;
    float angle_ = 0;
    float lastFrame_ = 1.f / 60.f;
};

}  // namespace fw
