/*
 * Turns a six-sector wheel and pays the sector it stops in. An arrival rolls new rewards and gives
 * both spins back; a spin that passes CanSpin gets a random speed from Start. Update then steps
 * the wheel until that speed is used up and returns the sector once, for ClaimReward to pay.
 */
#include "encounters/Fortune.h"

#include <algorithm>
#include <cmath>

#include "hero/Character.h"
#include "items/Inventory.h"
#include "items/ItemCreator.h"
#include "items/ItemFeedback.h"
#include "platform/DebugLog.h"
#include "platform/Random.h"

namespace fw {

void Fortune::OnPlayerAchieved(std::function<void()> onPlayerPass) {
    if (table)
        for (auto& sector : sectors) sector = table->GetRandomReward();
    lastWinner = -1;
    freeUsed = gemsUsed = false;
    PassOnClose::OnPlayerAchieved(std::move(onPlayerPass));
}

int Fortune::SectorAt(float angle) {
    float z = std::fmod(angle + kSectorOffset, 360.f);
    if (z < 0) z += 360;
    // Angle 350 gives 380, wrapped to 20: sector 0. Angle 100 gives 130: sector 2. The min covers
    // a tiny negative z that rounds to 360 when 360 is added.
    return std::min(kSectors - 1, static_cast<int>(z / 60));
}

void Fortune::SetAngle(float degrees) {
    angle_ = std::fmod(degrees, 360.f);
    if (angle_ < 0) angle_ += 360;
}

bool Fortune::CanSpin() {
    if (isRotating || !playerPassAction.open()) return false;
    const bool itemOnWheel = std::any_of(sectors.begin(), sectors.end(), [](const RewardData& r) {
        return r.rewardCategory == RewardCategory::Item;
    });
    if (itemOnWheel && inventory_.FreeSlotsCount() <= 0) {
        feedback_.ShowErrorInventoryIsFull();
        return false;
    }
    return true;
}

bool Fortune::SpinFree() {
    if (freeUsed || !CanSpin()) return false;
    freeUsed = true;
    Start();
    return true;
}

bool Fortune::SpinGems() {
    if (gemsUsed || !CanSpin()) return false;
    // Charged only after CanSpin, so a refused spin costs nothing; a failed payment leaves
    // gemsUsed false.
    if (!character_.RemoveCurrency(Currency::Gems, gemsPrice)) {
        log_.Log("Недостаточно кристаллов");
        return false;
    }
    gemsUsed = true;
    Start();
    return true;
}

void Fortune::Start() {
    isRotating = true;
    speedDown = 7;
    speed = static_cast<float>(random_.RangeInt(500, 1300));
    // The routine's first step runs in the frame of the click.
    Step(lastFrame_);
}

// Turns at the old speed, then slows by speedDown * 100 a second: speed 500 with dt 0.02 moves 10
// degrees and drops to 488. At 12 or below no branch matches, so the last rate stays.
void Fortune::Step(float dt) {
    SetAngle(angle_ + speed * dt);
    if (speed > 300)
        speedDown = 6;
    else if (speed > 100)
        speedDown = 1.5f;
    else if (speed > 30)
        speedDown = 0.8f;
    else if (speed > 12)
        speedDown = 0.15f;
    speed -= speedDown * dt * 100;
}

int Fortune::Update(float dt) {
    if (dt > 0) lastFrame_ = dt;
    if (!isRotating) return -1;
    // The step that brings speed to 0 or below still returns -1; the next call reports the sector.
    if (speed > 0) {
        Step(dt);
        return -1;
    }
    isRotating = false;
    return SectorAt(angle_);
}

void Fortune::ClaimReward(int id) {
    // A negative id becomes a huge index and fails the range check.
    const auto k = static_cast<std::size_t>(id);
    if (k >= sectors.size()) return;
    lastWinner = id;
    RewardData& r = sectors[k];
    if (r.rewardCategory == RewardCategory::Item && !r.item)
        r.item = itemCreator_.CreateRandomItem(r.tierRewardId, r.itemType);
    // Copied before Pay, which takes the item out of r.
    lastPrize = r;
    ChestRewardTable::Pay(r, character_, inventory_);
}

}  // namespace fw
