#include "ui/hud/WelcomeBackWindow.h"

#include <string>

#include "ui/Countdown.h"
#include "ui/NumberText.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// The veil itself is the button, so a tap anywhere dismisses; the board on it is a picture and
// lets the tap through to the veil.
constexpr Widget kLayout[] = {
    {"Dismiss", "", A::Centre, {}, K::Shade},
    {"Board", "Dismiss", A::Centre, {0, -40, 620, 640}, K::Picture, "ui_panel"},
    {"Title", "Board", A::Top, {0, 40, 540, 70}, K::Text, nullptr, 48},
    {"AwayCaption", "Board", A::TopLeft, {50, 150, 330, 50}, K::Text, nullptr, 30, Align::Left},
    {"AwayValue", "Board", A::TopRight, {-50, 150, 180, 50}, K::Text, nullptr, 34, Align::Right},
    {"EnergyIcon", "Board", A::TopLeft, {50, 232, 50, 50}, K::Picture, "icon_energy"},
    {"EnergyCaption", "Board", A::TopLeft, {110, 232, 340, 50}, K::Text, nullptr, 30, Align::Left},
    {"EnergyValue", "Board", A::TopRight, {-50, 232, 110, 50}, K::Text, nullptr, 34, Align::Right},
    {"CraftsCaption", "Board", A::TopLeft, {50, 314, 400, 50}, K::Text, nullptr, 30, Align::Left},
    {"CraftsValue", "Board", A::TopRight, {-50, 314, 110, 50}, K::Text, nullptr, 34, Align::Right},
    {"AdsIcon", "Board", A::TopLeft, {50, 400, 50, 50}, K::Picture, "icon_ad"},
    {"AdsEnergy", "Board", A::TopLeft, {110, 390, 460, 72}, K::Text, nullptr, 28, Align::Left},
    {"Continue", "Board", A::Bottom, {0, -50, 520, 50}, K::Text, nullptr, 28},
};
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
    widgets["AdsIcon"].SetActive(away.adsEnergyBack);
    widgets["AdsEnergy"].SetActive(away.adsEnergyBack);
    Show();
}

nlohmann::json WelcomeBackWindow::Describe() const {
    return {{"shown", shown()},
            {"away", shownAway.seconds},
            {"energy", shownAway.energy},
            {"craftsFinished", shownAway.craftsFinished},
            {"adsEnergyBack", shownAway.adsEnergyBack}};
}

}  // namespace fw
