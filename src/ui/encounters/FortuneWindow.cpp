/*
 * Draws a prize wheel of six sectors, passes taps on its two spin buttons to Fortune and shows
 * what the wheel paid. Fortune holds the angle, the used spins and the last prize, and the window
 * redraws from that state. OpenWindow fills the sectors and resets the buttons, a tap starts a
 * spin, and Update moves the wheel until Fortune reports a sector, which ClaimReward then pays and
 * announces. Update has to run each frame while the wheel turns, and closing is refused until it
 * stops.
 */
#include "ui/encounters/FortuneWindow.h"
#include <cmath>

#include "ui/NumberText.h"
#include "ui/Palette.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

constexpr float kWheelSize = 460;
// Worked out in float, 460 * 64 / 224 is about 131.4, so the icons keep their place on the art if
// kWheelSize changes.
constexpr float kIconRadius = kWheelSize * 64 / 224;  // along each sector's middle, as the art asks

// The constructor builds these names again from the index, so both spellings must match and there
// must be one entry for each of kSectors. The offsets are zero because PlaceSectors sets the real
// positions.
#define FW_SECTOR(i)                                                              \
    {"Sector" #i, "Wheel", A::Centre, {0, 0, 80, 80}, K::Picture, ""},             \
    {"Count" #i, "Wheel", A::Centre, {0, 0, 110, 34}, K::Text, nullptr, 28}

constexpr Widget kLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 620, 860}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 40, 420, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    {"Wheel", "Board", A::Top, {0, 150, kWheelSize, kWheelSize}, K::Picture, "enc_wheel"},
    {"Pointer", "Board", A::Top, {0, 118, 54, 72}, K::Picture, "wheel_pointer"},
    FW_SECTOR(0), FW_SECTOR(1), FW_SECTOR(2), FW_SECTOR(3), FW_SECTOR(4), FW_SECTOR(5),
    {"RotateFree", "Board", A::Bottom, {-152, -48, 296, 92}, K::Button, nullptr, 26},
    {"RotateGems", "Board", A::Bottom, {152, -48, 296, 92}, K::Button, nullptr, 26},
    {"GemIcon", "RotateGems", A::Right, {-18, -6, 40, 40}, K::Picture, "icon_gems"},
    {"SpinIcon", "Board", A::Bottom, {0, -170, 72, 72}, K::Picture, "ui_icon_spin"},
    // What the wheel paid, where the spin icon stood, between the wheel and the buttons.
    {"Prize", "Board", A::Bottom, {0, -146, 480, 96}, K::Picture, "ui_banner_note"},
    {"PrizeIcon", "Prize", A::Left, {19, -2, 64, 64}, K::Picture, ""},
    {"PrizeText", "Prize", A::Left, {100, -4, 360, 56}, K::Text, nullptr, 32, Align::Left},
};
#undef FW_SECTOR
// clang-format on
}  // namespace

FortuneWindow::FortuneWindow(EncounterServices& s, Fortune& npc)
    : Window(s.scene, s.sprites, s.windows, "FortuneWindow", A::Centre, {0, 0, 620, 860}, true, kLayout),
      fortune(npc),
      s_(s) {
    KeepClearOf({"Title", "Close", "RotateFree", "RotateGems"});
    s.texts.fortuneTitle = &widgets.text("Title");
    s.texts.fortuneFree = &widgets.text("RotateFree");
    s.texts.fortuneRotate1 = &widgets.text("RotateGems");
    wheel = &widgets["Wheel"];
    buttonFreeRotate = &widgets["RotateFree"];
    buttonGemsRotate = &widgets["RotateGems"];
    for (int k = 0; k < kSectors; ++k) {
        const auto i = static_cast<std::size_t>(k);
        rewardsIcons[i] = &widgets["Sector" + std::to_string(k)];
        rewardsCount[i] = &widgets.text("Count" + std::to_string(k));
        countNodes_[i] = &widgets["Count" + std::to_string(k)];
    }
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    buttonFreeRotate->button().AddListener([this] { OnRotateFreeClicked(); });
    buttonGemsRotate->button().AddListener([this] { OnRotateByGemsClicked(); });
    prize = &widgets["Prize"];
    prizeText = &widgets.text("PrizeText");
    prizeText->SetColor(palette::kCream);
    prize->SetActive(false);
    // Comes last because it uses the wheel and sector pointers filled in above. The rewards are
    // not drawn yet; OpenWindow does that.
    PlaceSectors();
}

std::string FortuneWindow::PrizeText(const RewardData& r) const {
    using L = InterfaceTexts::Line;
    const InterfaceTexts& t = s_.texts;
    switch (r.rewardCategory) {
        case RewardCategory::Currency: {
            // A currency other than wood or gems is worded as energy, so a new one needs its own
            // line here.
            const L line = r.currency == Currency::Wood   ? L::PrizeWood
                           : r.currency == Currency::Gems ? L::PrizeGems
                                                          : L::PrizeEnergy;
            return t.Format(line, "n", NumberText(*prize, r.currencyCount));
        }
        case RewardCategory::Resources:
            return std::string("+") + NumberText(*prize, r.resourceCount) + " " +
                   s_.inventory.resourcesData().NameOf(r.resourceId);
        case RewardCategory::Item:
            return r.item ? r.item->name() : std::string();
        case RewardCategory::Exp:
            return t.Format(L::PrizeExp, "n", r.countText());
    }
    // A category without a case above gives an empty text.
    return {};
}

void FortuneWindow::SetAngle(float degrees) {
    fortune.SetAngle(degrees);
    PlaceSectors();
}

// Sector k is drawn 60k degrees clockwise from the top of the wheel; the wheel turns counter-clockwise.
void FortuneWindow::PlaceSectors() {
    constexpr float kRad = 3.14159265f / 180;
    const float turned = fortune.angle();
    wheel->rotation = turned;
    const Vec3 c = wheel->position();
    for (int k = 0; k < kSectors; ++k) {
        // With the wheel unturned, sector 1 is at 60 degrees, about 114 right of the centre and 66
        // above it, since y grows downwards. Once the wheel has turned by 60, the same sector is
        // at 0 degrees, straight above the centre.
        const float a = (60.f * static_cast<float>(k) - turned) * kRad;
        const auto i = static_cast<std::size_t>(k);
        const Vec3 at{c.x + kIconRadius * std::sin(a), c.y - kIconRadius * std::cos(a), 0};
        rewardsIcons[i]->SetPosition(at);
        countNodes_[i]->SetPosition({at.x, at.y + 44, 0});
    }
}

void FortuneWindow::OpenWindow() {
    UpdateRewards();
    ResetWindow();
    Show();
    s_.audio.PlayFortune(0);
}

void FortuneWindow::UpdateRewards() {
    for (std::size_t k = 0; k < kSectors; ++k) {
        // Undoes the enlargement ClaimReward gave the sector picked earlier.
        rewardsIcons[k]->scale = 1;
        ShowReward(fortune.sectors[k], *rewardsIcons[k], *rewardsCount[k]);
    }
}

// Puts the spin icon back in the banner's place and takes the buttons from Fortune's used flags.
// The click handlers call it after the spin has been accepted, so the button just spent goes away.
void FortuneWindow::ResetWindow() {
    prize->SetActive(false);
    widgets["SpinIcon"].SetActive(true);
    buttonFreeRotate->SetActive(!fortune.freeUsed);
    buttonGemsRotate->SetActive(!fortune.gemsUsed);
}

void FortuneWindow::OnRotateFreeClicked() {
    // A refused spin leaves the window as it was, without sound or redraw.
    if (!fortune.SpinFree()) return;
    s_.audio.PlayFortune(2);
    PlaceSectors();
    ResetWindow();
}

void FortuneWindow::OnRotateByGemsClicked() {
    if (!fortune.SpinGems()) return;
    s_.audio.PlayFortune(2);
    PlaceSectors();
    ResetWindow();
}

void FortuneWindow::Update(float dt) {
    // Read before fortune.Update, which may end the spin: the last frame must still be drawn at
    // the angle where the wheel stops.
    const bool turning = fortune.isRotating;
    const int won = fortune.Update(dt);
    if (turning) PlaceSectors();
    // A negative result means no sector was won in this frame; sector 0 is a valid win.
    if (won >= 0) ClaimReward(won);
}

void FortuneWindow::ClaimReward(int id) {
    const auto k = static_cast<std::size_t>(id);
    // A negative id turns into a huge unsigned value in the cast, so this one test rejects both
    // ends of the range.
    if (k >= rewardsIcons.size()) return;
    rewardsIcons[k]->scale = 1.25f;  // the picked sector stands out
    s_.audio.PlayFortune(1);
    // Paid before RefreshPrize, which reads fortune.lastPrize. The banner must also be active by
    // then, or RefreshPrize returns at once.
    fortune.ClaimReward(id);
    // The prize in words beside its icon, until the next spin or the next visit.
    prize->SetActive(true);
    widgets["SpinIcon"].SetActive(false);
    RefreshPrize();
    if (s_.updateActiveWindows) s_.updateActiveWindows();
}

void FortuneWindow::RefreshPrize() {
    if (!prize->activeSelf()) return;
    widgets["PrizeIcon"].image().sprite = fortune.lastPrize.icon();
    widgets["PrizeIcon"].SetActive(fortune.lastPrize.icon() != kNoSprite);
    prizeText->SetText(PrizeText(fortune.lastPrize));
}

void FortuneWindow::OnCloseClicked() {
    // Close() comes through here too, so no way of closing can cut off a spin before its prize is
    // paid.
    if (fortune.isRotating) return;
    Hide();
    for (Node* icon : rewardsIcons) icon->scale = 1;
    fortune.OnWindowClosed();
    s_.audio.PlayClose();
}

}  // namespace fw
