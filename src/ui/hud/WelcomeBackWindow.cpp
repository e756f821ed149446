#include "ui/hud/WelcomeBackWindow.h"

#include <string>

#include "ui/Countdown.h"
#include "ui/NumberText.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// clang-format off
#define FW_MADE(i)                                                                                   \
    {"MadeIcon" #i, "Board", A::TopLeft, {78 + (i) * 130, 376, 64, 64}, K::Picture, ""},             \
    {"MadeName" #i, "Board", A::TopLeft, {45 + (i) * 130, 444, 130, 60}, K::Text, nullptr, 22}

// The veil itself is the button, so a tap anywhere dismisses; the board on it is a picture and
// lets the tap through to the veil.
constexpr Widget kLayout[] = {
    {"Dismiss", "", A::Centre, {}, K::Shade},
    {"Board", "Dismiss", A::Centre, {0, -30, 620, 800}, K::Picture, "ui_panel"},
    {"Title", "Board", A::Top, {0, 40, 540, 70}, K::Text, nullptr, 48},
    {"AwayCaption", "Board", A::TopLeft, {50, 150, 330, 50}, K::Text, nullptr, 30, Align::Left},
    {"AwayValue", "Board", A::TopRight, {-50, 150, 180, 50}, K::Text, nullptr, 34, Align::Right},
    {"EnergyIcon", "Board", A::TopLeft, {50, 232, 50, 50}, K::Picture, "icon_energy"},
    {"EnergyCaption", "Board", A::TopLeft, {110, 232, 340, 50}, K::Text, nullptr, 30, Align::Left},
    {"EnergyValue", "Board", A::TopRight, {-50, 232, 110, 50}, K::Text, nullptr, 34, Align::Right},
    {"CraftsCaption", "Board", A::TopLeft, {50, 314, 400, 50}, K::Text, nullptr, 30, Align::Left},
    {"CraftsValue", "Board", A::TopRight, {-50, 314, 110, 50}, K::Text, nullptr, 34, Align::Right},
    // What the finished crafts made, one column a slot, and the tap that takes them all.
    FW_MADE(0), FW_MADE(1), FW_MADE(2), FW_MADE(3),
    {"CollectAll", "Board", A::Top, {0, 520, 320, 88}, K::Button, nullptr, 30},
    {"AdsIcon", "Board", A::TopLeft, {50, 642, 50, 50}, K::Picture, "icon_ad"},
    {"AdsEnergy", "Board", A::TopLeft, {110, 632, 460, 72}, K::Text, nullptr, 28, Align::Left},
    {"Continue", "Board", A::Bottom, {0, -40, 520, 50}, K::Text, nullptr, 28},
};
#undef FW_MADE
// clang-format on
}  // namespace

WelcomeBackData ReadWelcomeBackData(const JsonField& field) {
    WelcomeBackData d;
    // One day at most: a longer threshold would hide the window from every real return.
    d.minimumAwaySeconds = field["minimumAwaySeconds"].Int(1, 86400);
    return d;
}

WelcomeBackWindow::WelcomeBackWindow(Scene& scene, SpriteCatalog& sprites, WindowStack& stack, InterfaceTexts& texts,
                               const WelcomeBackData& data)
    : Window(scene, sprites, stack, "WelcomeBack", A::Centre, {0, 0, 720, 1280}, true, kLayout), data_(data) {
    texts.welcomeBackTitle = &widgets.text("Title");
    texts.welcomeBackAway = &widgets.text("AwayCaption");
    texts.welcomeBackEnergy = &widgets.text("EnergyCaption");
    texts.welcomeBackCrafts = &widgets.text("CraftsCaption");
    texts.welcomeBackAdsEnergy = &widgets.text("AdsEnergy");
    widgets.text("AdsEnergy").wrap = true;
    texts.welcomeBackContinue = &widgets.text("Continue");
    texts.welcomeBackCollectAll = &widgets.text("CollectAll");
    Bind(widgets["CollectAll"], [this] { OnCollectAllClicked(); });
    for (int i = 0; i < 4; ++i) widgets.text("MadeName" + std::to_string(i)).wrap = true;
    Button& dismiss = widgets["Dismiss"].button();
    dismiss.size = {720, 1280};
    dismiss.AddListener([this] { Close(); });
    for (const char* gold : {"AwayValue", "EnergyValue", "CraftsValue", "Title"})
        widgets.text(gold).SetColor({0.95f, 0.76f, 0.31f, 1});
}

void WelcomeBackWindow::ShowTimeAway(const TimeAway& away) {
    if (away.seconds < data_.minimumAwaySeconds) return;
    shownAway = away;
    widgets.text("AwayValue").SetText(CountdownHoursMinutesSeconds(away.seconds));
    widgets.text("EnergyValue").SetText(NumberText(widgets["EnergyValue"], away.energy));
    widgets.text("CraftsValue").SetText(NumberText(widgets["CraftsValue"], away.craftsFinished));
    const bool videoEnergy = away.adsEnergyBack && !(noVideos && noVideos());
    widgets["AdsIcon"].SetActive(videoEnergy);
    widgets["AdsEnergy"].SetActive(videoEnergy);
    // The made things in slot order, packed from the left.
    int column = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (!away.craftReady[static_cast<std::size_t>(slot)] || !craftMakes) continue;
        const Made made = craftMakes(slot);
        widgets["MadeIcon" + std::to_string(column)].image().sprite = made.icon;
        widgets.text("MadeName" + std::to_string(column)).SetText(made.name);
        ++column;
    }
    for (int i = 0; i < 4; ++i) {
        widgets["MadeIcon" + std::to_string(i)].SetActive(i < column);
        widgets["MadeName" + std::to_string(i)].SetActive(i < column);
    }
    widgets["CollectAll"].SetActive(column > 0 && collectCrafts);
    Show();
}

void WelcomeBackWindow::OnCollectAllClicked() {
    if (collectCrafts) collectCrafts();
    Close();
}

nlohmann::json WelcomeBackWindow::Describe() const {
    return {{"shown", shown()},
            {"away", shownAway.seconds},
            {"energy", shownAway.energy},
            {"craftsFinished", shownAway.craftsFinished},
            {"adsEnergyBack", shownAway.adsEnergyBack}};
}

}  // namespace fw
