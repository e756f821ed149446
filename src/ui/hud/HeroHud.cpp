#include "ui/hud/HeroHud.h"
#include "ui/NumberText.h"
#include <algorithm>
#include <cmath>
#include <string>

#include "run/Player.h"
#include "ui/hud/CanvasGame.h"
namespace fw {

namespace {
// Layout in logical pixels on the 720x1280 canvas (the panel's children from the panel's centre).
struct Widget {
    const char* name;
    Vec3 at;
    Vec2 size;
    const char* sprite;
};
constexpr Vec3 kPanelAt{360, 300, 0};  // under the currency bar, in the sky's calm upper part
constexpr Widget kBadge{"LevelBadge", {-225, 0, 0}, {96, 96}, "ui_level_badge"};
constexpr Widget kExpBack{"ExpBar", {55, 4, 0}, {400, 32}, "ui_expbar_back"};
constexpr Widget kExpFill{"Fill", {0, 0, 0}, {392, 24}, "ui_expbar_fill"};
constexpr Vec3 kLevelValueAt{0, -1, 0};  // on the badge's centre
constexpr float kLevelSize = 30;
constexpr Vec2 kLevelBox{80, 48};  // inside the rim: four characters fill the badge
// Four characters fill the badge; a longer level is written short ("12.3K"), its unit under it
// where the language's unit is a word ("1,2" over "Mio.").
constexpr int kLevelChars = 4;
constexpr Vec3 kExpValueAt{0, 0, 0};  // on the bar
constexpr float kExpSize = 22;
constexpr Vec3 kExpIconAt{-186, 0, 0};  // at the bar's left end, over the fill's start
constexpr Vec2 kExpIconSize{40, 40};
constexpr Vec3 kCooldownAt{0, 0, 0};  // over the attack button's face
constexpr Vec2 kCooldownSize{220, 220};
constexpr Vec2 kRimSize{240, 240};  // a little larger than the face, so the light rings it
// Under the energy counter, leaving room for the countdown to the next point directly under its value.
constexpr Vec3 kHintAt{30, 205, 0};
constexpr float kHintSize = 24;
constexpr Vec2 kHintBox{420, 30};
// Under the experience bar, between the signpost and the gear.
constexpr Vec3 kLocationNameAt{415, 346, 0};
constexpr float kLocationNameSize = 24;
constexpr Vec2 kLocationNameBox{300, 30};  // between the signpost and the gear, over the drop notification's home
constexpr Color kLocationNameColour{0.36f, 0.25f, 0.2f, 1};  // bark brown: reads on sky and cloud alike
constexpr Color kHintColour{1, 0.9f, 0.6f, 1};
// A tap presses the button in, so even a tap that comes too early is seen to be taken.
constexpr float kPressDepth = 7;
constexpr float kPressTime = 0.09f;

Node& Picture(Scene& scene, SpriteCatalog& sprites, const Widget& w, Node& parent) {
    Node& n = scene.Create(w.name, &parent);
    n.localPosition = w.at;
    n.image().sprite = sprites.Id(w.sprite);
    n.image().size = w.size;
    return n;
}
}  // namespace

HeroHud::HeroHud(Scene& scene, SpriteCatalog& sprites, Character& character, CanvasGame& canvas,
                 const Player& player, const PresentationData& data)
    : panel(scene.Create("Hero", &canvas.hud)),
      levelValue(scene.Create("Value", &Picture(scene, sprites, kBadge, panel)).label()),
      expValue(scene.Create("Value", &Picture(scene, sprites, kExpBack, panel)).label()),
      expFill(Picture(scene, sprites, kExpFill, *panel.Find("ExpBar")).image()),
      cooldown(Picture(scene, sprites, {"Cooldown", kCooldownAt, kCooldownSize, "btn_attack_shade"},
                       *canvas.attackButton)),
      heldRim(Picture(scene, sprites, {"HeldRim", kCooldownAt, kRimSize, "btn_attack_rim"}, *canvas.attackButton)),
      hintNoEnergy(scene.Create("HintNoEnergy", &canvas.hud)),
      locationName(scene.Create("LocationName", &canvas.hud)),
      character_(character),
      player_(player),
      data_(data) {
    panel.localPosition = kPanelAt;
    levelValue.SetSize(kLevelSize);
    levelValue.SetBox(kLevelBox);
    panel.Find("LevelBadge/Value")->localPosition = kLevelValueAt;
    expValue.SetSize(kExpSize);
    expValue.SetBox({380, 30});
    panel.Find("ExpBar/Value")->localPosition = kExpValueAt;
    // The value is drawn over the fill: it goes last.
    Node& fill = *panel.Find("ExpBar/Fill");
    panel.Find("ExpBar/Value")->SetParent(panel.Find("ExpBar"));
    Picture(scene, sprites, {"Icon", kExpIconAt, kExpIconSize, "icon_exp"}, *panel.Find("ExpBar"));
    expFill.pivot = {0, 0.5f};
    fill.localPosition = {-kExpFill.size.x / 2, 0, 0};

    cooldown.image().fillVertical = true;
    cooldown.SetActive(false);
    heldRim.SetActive(false);

    hintNoEnergy.localPosition = kHintAt;
    hintNoEnergy.label().align = Align::Left;
    hintNoEnergy.label().SetSize(kHintSize);
    hintNoEnergy.label().SetBox(kHintBox);
    hintNoEnergy.label().SetColor(kHintColour);
    hintNoEnergy.SetActive(false);
    locationName.localPosition = kLocationNameAt;
    locationName.label().SetSize(kLocationNameSize);
    locationName.label().SetBox(kLocationNameBox);
    locationName.label().SetColor(kLocationNameColour);
    countdown_ = canvas.hud.Find("CurrencyBar/Energy/TimeToEnergy");
    ShowHint();

    woodValue_ = canvas.hud.Find("CurrencyBar/Wood/Value");
    button_ = canvas.attackButton;
    buttonY_ = button_->localPosition.y;
    button_->button().AddListener([this] { pressAge_ = 0; });
    Refresh();
}

void HeroHud::Refresh(bool force) {
    const int level = character_.Level, exp = character_.Exp, require = character_.ExpRequire();
    if (!force && level == shownLevel_ && exp == shownExp_ && require == shownRequire_) return;
    shownLevel_ = level, shownExp_ = exp, shownRequire_ = require;
    SetBadgeNumber(levelValue, level, panel.scene().language, kLevelChars, kLevelSize, kLevelBox);
    // The next level's number, made ahead where it keeps the size: a level-up's frame makes no text.
    const std::string_view language = panel.scene().language;
    const BadgeNumber next = BadgeNumberOf(level + 1, language, kLevelChars);
    const bool sameSize = next.twoLines == BadgeNumberOf(level, language, kLevelChars).twoLines;
    levelValue.SetAhead(sameSize ? next.text : std::string());
    expValue.SetText(ShortNumberText(panel, exp, 9) + " / " + ShortNumberText(panel, require, 9));
    expFill.fill =
        require > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(require), 0.f, 1.f) : 0;
}

void HeroHud::ShowLocation(const std::string& name) {
    if (locationName.label().text() != name) locationName.label().SetText(name);
}

void HeroHud::BumpWood() {
    bumpAge_ = 0;
}

void HeroHud::SetWaiting(bool waiting) {
    hintNoEnergy.SetActive(waiting);
    ShowHint();
}

// The hint names the time to the next point where the text asks for it ("{time}"), read from the
// countdown under the energy value, so the two never disagree.
void HeroHud::ShowHint() {
    const std::string& shape = data_.hintNoEnergy;
    const Label* time = countdown_ ? countdown_->labelIf() : nullptr;
    const std::string_view now = time ? std::string_view(time->text()) : std::string_view();
    if (hintShaped_ && now == shownCountdown_) return;
    hintShaped_ = true;
    shownCountdown_.assign(now);
    std::string text = shape;
    if (auto at = text.find("{time}"); at != std::string::npos) text.replace(at, 6, now);
    hintNoEnergy.label().SetText(text);
}

void HeroHud::Update(float dt) {
    // Experience that does not level up reaches the hero without a refresh of the interface.
    Refresh();
    if (hintNoEnergy.activeSelf()) ShowHint();
    const float left = player_.CooldownLeft();
    if (cooldown.activeSelf() != (left > 0)) cooldown.SetActive(left > 0);
    cooldown.image().fill = left;
    if (heldRim.activeSelf() != player_.tapHeld()) heldRim.SetActive(player_.tapHeld());
    if (pressAge_ >= 0) {
        pressAge_ += dt;
        if (pressAge_ >= kPressTime) pressAge_ = -1;
    }
    button_->localPosition.y = buttonY_ + (pressAge_ >= 0 ? kPressDepth : 0);

    if (woodValue_ && bumpAge_ >= 0) {
        bumpAge_ += dt;
        const float t = bumpAge_ / data_.logs.bumpTime;
        if (t >= 1) {
            bumpAge_ = -1;
            woodValue_->scale = 1;
        } else {
            woodValue_->scale = 1 + (data_.logs.bumpScale - 1) * std::sin(t * 3.14159265f);
        }
    }
    motion_.Set(left > 0 || bumpAge_ >= 0 || pressAge_ >= 0);
}

}  // namespace fw
