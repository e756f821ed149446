#include "ui/UI_EnergyBar.h"

#include <stdexcept>

#include "ui/Countdown.h"

namespace fw {

UI_EnergyBar::UI_EnergyBar(Scene& scene) {
    Node* slot = scene.Find("Canvas/HUD/CurrencyBar/Energy");
    if (!slot) throw std::logic_error("the energy bar needs the currency bar's energy slot");
    // Left-aligned with the energy value and just below the bar, so it reads as part of it; the
    // space under it stays free for hints about energy.
    Node& node = scene.Create("TimeToEnergy", slot);
    node.localPosition = {-28, 68, 0};
    Label& label = node.label();
    label.align = Align::Left;
    label.SetSize(26);
    label.SetColor({1.f, 0.96f, 0.84f, 1.f});
    text_TimeToEnergy = &label;
    UpdateBar(0);
}

void UI_EnergyBar::UpdateBar(std::int64_t offlineTimeBonus) {
    time = ManagerTime::energyRegenerationTime - offlineTimeBonus;
    text_TimeToEnergy->SetText(CountdownMinutesSeconds(time));
}

}  // namespace fw
