#pragma once

#include <array>
#include <functional>

#include "platform/JsonField.h"
#include "time/GameClock.h"
namespace fw {

class Character;

// One craft slot's recipe: the wood it costs to start and the resource one craft yields.
struct CraftSlot {
    int rewardResourceId = 0;
    int woodCost = 0;
};

struct AlchemyData {
    std::array<CraftSlot, GameClock::kCraftSlots> craftSlots{};
};

// `$.alchemy`: exactly four slots, one per craft timer, each with a resource id 0..7 and a wood
// cost above 0.
AlchemyData ReadAlchemyData(const JsonField& alchemy);

// What starting and taking a craft does, apart from the window (whose craft and take buttons call
// these, then redraw the slot and play the sound): wood is paid to start an idle
// slot, the clock runs it, and a ready slot's resource goes into the bag. Each operation checks the
// slot's state itself, so a stray call can neither restart a running craft (losing its progress
// and the wood) nor take a result twice.
class Alchemy {
public:
    Alchemy(const AlchemyData& data, GameClock& time, Character& character)
        : data_(data), time_(time), character_(character) {}

    // Where a taken result goes: one unit of the resource into the bag, with the drop
    // notification. Until it is set, results stay in their slots.
    std::function<void(int resourceId)> addResource;

    const CraftSlot& craftSlot(int slotId) const {
        return data_.craftSlots.at(static_cast<std::size_t>(slotId));
    }

    // Pays the slot's wood and starts its craft. False, with nothing changed, when the slot is not
    // idle or the wood is short (then the not-enough notification shows).
    bool Craft(int slotId);
    // Pays out a ready slot's resource and makes the slot idle. False, with nothing changed, when
    // the slot is not ready.
    bool TakeResult(int slotId);

private:
    AlchemyData data_;
    GameClock& time_;
    Character& character_;
};

}  // namespace fw
