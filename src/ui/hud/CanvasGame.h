#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "hero/Character.h"
#include "platform/Node.h"
#include "platform/Sprites.h"

namespace fw {

class Player;
class ObjectSpawner;
class InventoryWindow;

// The main screen: the currency bar that is always visible and the attack button.
class CanvasGame {
public:
    CanvasGame(Scene& scene, SpriteCatalog& sprites, Character& character, ObjectSpawner& spawner);

    void Init(Player& scenePlayer);
    void RefreshCurrency();
    void OnAttackClicked();
    // A key pressed in this frame on the main screen, for developers.
    void DeveloperKey(std::string_view key);
    // What the developer keys 8 and 9 do: save and load the whole state, once the save store is wired.
    std::function<void()> saveState, loadState;

    Node& hud;
    std::array<Label*, 3> text_curencies{};
    Node* attackButton = nullptr;
    Player* player = nullptr;
    // The inventory window and its hero pages; the game sets it once both exist.
    InventoryWindow* inventory = nullptr;
    void RefreshShownWindows();
    void OnOpenLeftSideClicked();
    void OnCloseInventoryClicked();
    // Redraws every equipment slot; the loader calls it once the worn items are back.
    void RefreshEquipment();

private:
    Character& character_;
    ObjectSpawner& spawner_;
};

}  // namespace fw
