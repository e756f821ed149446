#include "ui/hud/EnergyWindow.h"
#include "ui/NumberText.h"
#include "ui/Countdown.h"

#include <ctime>

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

constexpr Widget kEnergy[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 620, 760}, K::Panel, "ui_panel"},
    {"Title", "Board", A::Top, {0, 40, 420, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    // 40 energy for 5 gems.
    {"GemsEnergyIcon", "Board", A::Top, {-200, 150, 72, 72}, K::Picture, "icon_energy"},
    {"GemsEnergy", "Board", A::Top, {-110, 156, 110, 56}, K::Text, nullptr, 40, Align::Left},
    {"BuyGems", "Board", A::Top, {150, 140, 220, 90}, K::Button},
    {"BuyGemsIcon", "BuyGems", A::Left, {30, -6, 44, 44}, K::Picture, "icon_gems"},
    {"BuyGemsPrice", "BuyGems", A::Centre, {24, -6, 80, 50}, K::Text, nullptr, 36},
    // 20 energy for a video, or the time until the next one.
    {"AdsEnergyIcon", "Board", A::Top, {-200, 330, 72, 72}, K::Picture, "icon_energy"},
    {"AdsEnergy", "Board", A::Top, {-110, 336, 110, 56}, K::Text, nullptr, 40, Align::Left},
    {"Available", "Board", A::Top, {150, 270, 300, 44}, K::Text, nullptr, 28},
    {"NoVideo", "Board", A::Top, {150, 336, 300, 56}, K::Text, nullptr, 28},
    {"WatchAds", "Board", A::Top, {140, 320, 320, 90}, K::Button, nullptr, 28},
    {"AdIcon", "WatchAds", A::Left, {14, -6, 44, 44}, K::Picture, "icon_ad"},
    {"TimerGroup", "Board", A::Top, {150, 320, 300, 90}, K::Group},
    {"AfterTimer", "TimerGroup", A::Top, {0, 0, 300, 40}, K::Text, nullptr, 26},
    {"TimerToAds", "TimerGroup", A::Bottom, {0, 0, 300, 48}, K::Text, nullptr, 38},
    // When regeneration brings the next point and the whole bar, and what to do meanwhile.
    {"NextPoint", "Board", A::Top, {0, 450, 540, 40}, K::Text, nullptr, 28},
    {"FullAt", "Board", A::Top, {0, 492, 540, 40}, K::Text, nullptr, 28},
    {"Upgrades", "Board", A::Top, {-135, 560, 240, 84}, K::Button, nullptr, 28},
    {"Crafts", "Board", A::Top, {135, 560, 240, 84}, K::Button, nullptr, 28},
};

// clang-format on
}  // namespace

EnergyWindow::EnergyWindow(EncounterServices& s, GameClock& clock)
    : Window(s.scene, s.sprites, s.windows, "EnergyWindow", A::Centre, {0, 0, 620, 760}, true, kEnergy),
      timeManager(clock),
      s_(s) {
    KeepClearOf({"Title", "Close", "BuyGems", "WatchAds", "Available", "NoVideo", "AfterTimer", "TimerToAds", "NextPoint",
                 "FullAt"});
    s.texts.energyBuyTitle = &widgets.text("Title");
    s.texts.energyBuyAvailable = &widgets.text("Available");
    s.texts.energyBuyWatch = &widgets.text("WatchAds");
    s.texts.energyAfterTimer = &widgets.text("AfterTimer");
    s.texts.energyUpgrades = &widgets.text("Upgrades");
    s.texts.energyCrafts = &widgets.text("Crafts");
    s.texts.energyNoVideo = &widgets.text("NoVideo");
    widgets.text("NoVideo").wrap = true;
    widgets.text("NoVideo").SetColor({0.8f, 0.75f, 0.7f, 1});  // greyed: an offer that cannot be taken now
    widgets.text("GemsEnergy").SetText(Plus(kGemsEnergy));
    widgets.text("AdsEnergy").SetText(Plus(kAdsEnergy));
    widgets.text("BuyGemsPrice").SetText(NumberText(node, kGemsPrice));
    buttonWatchAds = &widgets["WatchAds"];
    text_TimerToAds = &widgets.text("TimerToAds");
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    widgets["BuyGems"].button().AddListener([this] { OnBuyEnergyGemsClicked(); });
    buttonWatchAds->button().AddListener([this] { OnBuyEnergyAdsClicked(); });
    widgets["Upgrades"].button().AddListener([this] { OnPageClicked(kUpgradesPage); });
    widgets["Crafts"].button().AddListener([this] { OnPageClicked(kCraftsPage); });
    timeManager.windowEnergy = this;

    // The opener: the energy value of the currency bar, marked with a plus.
    if (Node* slot = s.scene.Find("Canvas/HUD/CurrencyBar/Energy")) {
        Node& open = s.scene.Create("Open", slot);
        open.localPosition = {112, 66, 0};  // beside the countdown plaque, under the value
        open.image().sprite = s.sprites.Id("ui_btn_plus");
        open.image().size = {44, 44};
        open.button().size = {64, 64};
        open.button().AddListener([this] { OnOpenWindowClicked(); });
    }
}

void EnergyWindow::OnOpenWindowClicked() {
    UpdateWindow();
    Show();
    s_.audio.PlayInventory(2);
}

void EnergyWindow::OnCloseClicked() {
    Hide();
    s_.audio.PlayClose();
}

void EnergyWindow::UpdateWindow() {
    // The offer's wait is over, but it is offered only with a video to show: with none loaded (no
    // videos on this device, or none yet) it says so instead of "Available now".
    // On a device that never gets videos the video's offer is left out whole and the gems' offer
    // moves down into the middle of the room the two shared.
    const bool videos = !s_.ads.NoVideos();
    const bool due = timeManager.CanWatchEnergyAds();
    const bool available = due && s_.ads.AdsLoaded(RewardedVideos::AdsUnit::Energy);
    buttonWatchAds->SetActive(available);
    widgets["Available"].SetActive(available);
    widgets["NoVideo"].SetActive(videos && due && !available);
    widgets["TimerGroup"].SetActive(videos && !due);
    widgets["AdsEnergyIcon"].SetActive(videos);
    widgets["AdsEnergy"].SetActive(videos);
    for (const char* row : {"GemsEnergyIcon", "GemsEnergy", "BuyGems"})
        widgets.MoveFromLaidOut(row, {0, videos ? 0.f : 90.f});
    UpdateTimer(timeManager.timeToAdsEnergy);
    ShowRegeneration();
}

// "Next energy in 4:59" and "Full at 21:40" (the device's local time), or only the first once the
// bar is full; read from the clock each second the window shows.
void EnergyWindow::ShowRegeneration() {
    using L = InterfaceTexts::Line;
    widgets.text("NextPoint").SetText(s_.texts.Format(L::NextEnergyIn, "time", CountdownMinutesSeconds(timeManager.SecondsToNextEnergy())));
    const GameClock::Seconds toFull = timeManager.SecondsToFullEnergy();
    widgets["FullAt"].SetActive(toFull > 0);
    if (toFull <= 0) return;
    const std::time_t at = static_cast<std::time_t>(timeManager.DeviceNow() + toFull);
    std::tm local{};
    localtime_r(&at, &local);
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", local.tm_hour, local.tm_min);
    widgets.text("FullAt").SetText(s_.texts.Format(L::FullAt, "time", clock));
}

void EnergyWindow::OnPageClicked(int page) {
    OnCloseClicked();
    if (openPage) openPage(page);
}

bool EnergyWindow::ExplainWallOnce() {
    if (wallExplained) return false;
    wallExplained = true;
    OnOpenWindowClicked();
    return true;
}

void EnergyWindow::UpdateTimer(std::int64_t timer) {
    time = GameClock::adsEnergyRegenerationTime - timer;
    text_TimerToAds->SetText(CountdownHoursMinutesSeconds(time));
}

void EnergyWindow::OnBuyEnergyGemsClicked() {
    if (!s_.character.RemoveCurrency(Currency::Gems, kGemsPrice)) return;
    s_.character.AddCurrency(Currency::Energy, kGemsEnergy, true);
    s_.audio.PlayInventory(1);
}

void EnergyWindow::OnBuyEnergyAdsClicked() {
    if (!s_.ads.ShowAds(
            RewardedVideos::AdsUnit::Energy, [this] { SuccessAdsCallBack(); }, [this] { FailAdsCallBack(); }))
        return;
    timeManager.StartAdsEnergyTimer();
    UpdateWindow();
}

void EnergyWindow::SuccessAdsCallBack() {
    s_.character.AddCurrency(Currency::Energy, kAdsEnergy, true);
    s_.audio.PlayInventory(1);
}

}  // namespace fw
