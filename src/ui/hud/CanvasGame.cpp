#include "ui/hud/CanvasGame.h"
#include "ui/NumberText.h"
#include <string>

#include "run/ObjectSpawner.h"
#include "run/Player.h"
#include "ui/inventory/InventoryWindow.h"
namespace fw {

namespace {
Node& Picture(Scene& scene, SpriteCatalog& sprites, const char* name, Node& parent, const char* sprite, Vec2 size,
              Vec3 at) {
    Node& n = scene.Create(name, &parent);
    n.localPosition = at;
    n.image().sprite = sprites.Id(sprite);
    n.image().size = size;
    return n;
}
}  // namespace

CanvasGame::CanvasGame(Scene& scene, SpriteCatalog& sprites, Character& character, ObjectSpawner& spawner)
    : hud(scene.Create("HUD", &scene.canvas())), character_(character), spawner_(spawner) {
    // 44 px clear of the top edge, where a phone's notch and status bar sit.
    Node& bar = Picture(scene, sprites, "CurrencyBar", hud, "panel_top", {720, 112}, {360, 100, 0});
    static constexpr std::array<const char*, 3> kNames{"Energy", "Gems", "Wood"};
    static constexpr std::array<const char*, 3> kIcons{"icon_energy", "icon_gems", "icon_wood"};
    // The wood plate sits left of its third of the bar, where the frame's right end is wider: its
    // icon and value move with it, so a stock of seven characters ends inside the plate.
    static constexpr std::array<float, 3> kPlateShifts{0, 0, -12};
    static constexpr std::array<float, 3> kValueWidths{144, 132, 132};
    for (std::size_t i = 0; i < 3; ++i) {
        float x = -240.f + 240.f * static_cast<float>(i) + kPlateShifts[i];
        Node& slot = scene.Create(kNames[i], &bar);
        slot.localPosition = {x, 0, 0};
        Picture(scene, sprites, "Icon", slot, kIcons[i], {56, 56}, {-62, 0, 0});
        Node& value = scene.Create("Value", &slot);
        value.localPosition = {-28, 0, 0};
        value.label().align = Align::Left;
        // Energy shows two figures, so it is written a little smaller than the single ones.
        value.label().SetSize(i == 0 ? 30 : 34);
        value.label().SetBox({kValueWidths[i], 56});  // a large stock is written short, not shrunk away
        text_curencies[i] = &value.label();
    }
    attackButton = &Picture(scene, sprites, "AttackButton", hud, "btn_attack", {220, 220}, {360, 1120, 0});
    attackButton->button().size = {220, 220};
    attackButton->button().AddListener([this] { OnAttackClicked(); });
}

void CanvasGame::Init(Player& scenePlayer) {
    if (inventory) inventory->LoadBagItems();
    RefreshCurrency();
    player = &scenePlayer;
    character_.CalculateStats();
}

void CanvasGame::RefreshCurrency() {
    using C = Character::Currency;
    // Seven characters fill the box at the smallest size it allows; longer stocks are written short.
    constexpr int kChars = 7;
    auto energy = [&](int held, int level) {
        return ShortNumberText(hud, held, 4) + " / " + ShortNumberText(hud, Params::GetMaxEnergy(level), 4);
    };
    text_curencies[0]->SetText(energy(character_.currency(C::Energy), character_.Level));
    text_curencies[1]->SetText(ShortNumberText(hud, character_.currency(C::Gems), kChars));
    text_curencies[2]->SetText(ShortNumberText(hud, character_.currency(C::Wood), kChars));
    // What a level-up will make them read, made ahead so its frame makes no text.
    text_curencies[0]->SetAhead(energy(character_.CurrencyAtNextLevel(C::Energy), character_.Level + 1));
    text_curencies[1]->SetAhead(ShortNumberText(hud, character_.CurrencyAtNextLevel(C::Gems), kChars));
}

void CanvasGame::RefreshShownWindows() {
    if (inventory) inventory->RefreshShownWindows();
}

void CanvasGame::OnOpenLeftSideClicked() {
    if (inventory) inventory->OnOpenLeftSideClicked();
}

void CanvasGame::OnCloseInventoryClicked() {
    if (inventory) inventory->OnCloseInventoryClicked();
}

void CanvasGame::RefreshEquipment() {
    if (inventory) inventory->RefreshEquipment();
}

void CanvasGame::OnAttackClicked() {
    if (player) player->SendDamageCurrentTree();
}

}  // namespace fw

namespace fw {

void CanvasGame::DeveloperKey(std::string_view key) {
    using C = Character::Currency;
    if (key == "3") {
        character_.AddCurrency(C::Wood, 150, false);
        character_.AddCurrency(C::Energy, 10, false);
        character_.AddCurrency(C::Gems, 10, false);
    } else if (key == "5" || key == "6" || key == "7") {
        spawner_.LoadLocation(static_cast<Location>(key[0] - '5'), false);
    } else if (key == "8") {
        if (saveState) saveState();
    } else if (key == "9") {
        if (loadState) loadState();
    }
}

}  // namespace fw
