#pragma once

#include <array>
#include <cstdint>

#include "time/GameClock.h"
#include "ui/EncounterServices.h"

namespace fw {

// The energy window, opened from the energy value of the currency bar: 40 energy for 5 gems at any
// time, 20 for a video once every six hours, with the time left until the video offer returns.
class EnergyWindow final : public Window, public EnergyWindowView {
public:
    static constexpr int kGemsPrice = 5;
    static constexpr int kGemsEnergy = 40;
    static constexpr int kAdsEnergy = 20;

    EnergyWindow(EncounterServices& s, GameClock& timeManager);

    void OnOpenWindowClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }
    void OnBuyEnergyGemsClicked();
    void OnBuyEnergyAdsClicked();
    bool shown() const override { return Window::shown(); }
    void UpdateWindow() override;
    void UpdateTimer(std::int64_t timer) override;
    void SuccessAdsCallBack();
    void FailAdsCallBack() {}

    GameClock& timeManager;
    Node* buttonWatchAds = nullptr;
    Label* text_TimerToAds = nullptr;
    std::int64_t time = 0;  // the remaining time last shown

private:
    EncounterServices& s_;
};

}  // namespace fw
