#pragma once

#include <array>
#include <cstdint>
#include <functional>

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
    // The first empty energy of a game opens the window by itself, once (saved in the game's
    // record); later ones leave it to the resting hint. True if it opened now.
    bool ExplainWallOnce();
    bool wallExplained = false;
    // The hero page a button of the window leads to (0 main stats, 4 alchemy), set by the game.
    static constexpr int kUpgradesPage = 0;
    static constexpr int kCraftsPage = 4;
    std::function<void(int page)> openPage;
    bool shown() const override { return Window::shown(); }
    void UpdateWindow() override;
    // "Next energy in 4:59" and "Full at 21:40", again after a change of language.
    void ShowRegeneration();
    void UpdateTimer(std::int64_t timer) override;
    void SuccessAdsCallBack();
    void FailAdsCallBack() {}

    GameClock& timeManager;
    Node* buttonWatchAds = nullptr;
    Label* text_TimerToAds = nullptr;
    std::int64_t time = 0;  // the remaining time last shown

private:
    void OnPageClicked(int page);
    EncounterServices& s_;
};

}  // namespace fw
