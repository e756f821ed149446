#include "ui/hud/EnergyBar.h"
#include <stdexcept>

#include "ui/Countdown.h"

namespace fw {

EnergyBar::EnergyBar(Scene& scene, SpriteCatalog& sprites) {
    Node* slot = scene.Find("Canvas/HUD/CurrencyBar/Energy");
    if (!slot) throw std::logic_error("the energy bar needs the currency bar's energy slot");
    // A small plaque hanging just below the energy value, so the countdown reads as part of the
    // bar over any scenery; the space below it stays free for hints about energy.
    Node& plate = scene.Create("TimerPlate", slot);
    plate.localPosition = {12, 68, 0};
    plate.image().sprite = sprites.Id("panel_timer");
    plate.image().size = {132, 44};
    Node& node = scene.Create("TimeToEnergy", slot);
    node.localPosition = {-12, 66, 0};
    Label& label = node.label();
    label.align = Align::Left;
    label.SetSize(26);
    label.SetColor({1.f, 0.96f, 0.84f, 1.f});
    text_TimeToEnergy = &label;
    UpdateBar(0);
}

void EnergyBar::UpdateBar(std::int64_t offlineTimeBonus) {
    time = GameClock::energyRegenerationTime - offlineTimeBonus;
    text_TimeToEnergy->SetText(CountdownMinutesSeconds(time));
}

}  // namespace fw
