#pragma once

#include <cstdint>

#include "platform/Node.h"
#include "platform/Sprites.h"
#include "time/GameClock.h"
namespace fw {

// The countdown to the next energy point, a small label on a plaque directly under the energy value
// of the currency bar. The clock refreshes it every second.
class EnergyBar final : public EnergyBarView {
public:
    // Builds the label under the energy slot of the currency bar (Canvas/HUD/CurrencyBar/Energy).
    EnergyBar(Scene& scene, SpriteCatalog& sprites);

    // `offlineTimeBonus`: seconds gathered towards the next point; shows what is left as "4:59".
    void UpdateBar(std::int64_t offlineTimeBonus) override;

    Label* text_TimeToEnergy = nullptr;
    std::int64_t time = 0;  // the countdown last shown, in seconds
};

}  // namespace fw
