#pragma once

#include <array>

#include "hero/Character.h"
#include "platform/Node.h"
#include "platform/Sprites.h"

namespace fw {

class Player;

// The main screen: the currency bar that is always visible and the attack button.
class CanvasGame {
public:
    CanvasGame(Scene& scene, SpriteCatalog& sprites, Character& character);

    void Init(Player& scenePlayer);
    void Update_Window_Curency();
    void Click_Button_Attack_CurrentTree();

    Node& hud;
    std::array<Label*, 3> text_curencies{};
    Node* attackButton = nullptr;
    Player* player = nullptr;

private:
    Character& character_;
};

}  // namespace fw
