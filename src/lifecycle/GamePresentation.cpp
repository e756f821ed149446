// How the run's effects meet the main screen: where the counters are, what a log's arrival does,
// and the hint while the hero waits for energy.
#include "lifecycle/Game.h"

namespace fw {

void Game::WirePresentation(const SceneData& data) {
    heroHud = std::make_unique<HeroHud>(scene, sprites, character, *canvasGame, *run->player,
                                        data.run.presentation);
    RunEffects& effects = *run->effects;
    // Logs and the energy's cost fly over the currency bar.
    effects.canvasLayer.SetParent(&scene.canvas());
    if (Node* wood = canvasGame->hud.Find("CurrencyBar/Wood/Icon")) {
        Vec3 p = wood->position();
        effects.woodCounter = {p.x, p.y};
    }
    if (Node* energy = canvasGame->hud.Find("CurrencyBar/Energy/Value")) {
        Vec3 p = energy->position();
        effects.energyCounter = {p.x + 40, p.y};
    }
    // The name changes with the location (and the language), never between: it is set then, not polled.
    run->spawner->onLocationShown = [this](int) { heroHud->ShowLocation(LocationName()); };
    heroHud->ShowLocation(LocationName());
    effects.onLogArrived = [this] {
        heroHud->BumpWood();
        audio.PlayLogsArrived();
    };
    run->player->onWaitingForEnergy = [this](bool waiting) {
        heroHud->SetWaiting(waiting);
        // The first wall of a game explains itself, unless a window is in front of the road.
        const Node* attack = canvasGame->attackButton;
        if (waiting && encounters && attack && windows.Reachable(*attack)) encounters->energyWindow->ExplainWallOnce();
    };
}

}  // namespace fw

namespace fw {

void Game::KeepHudClear() {
    // Boxes from each node's position: top left and size, as the nodes are built and drawn.
    const struct {
        const char* path;
        Rect box;
    } kept[] = {
        {"HUD/CurrencyBar/Energy", {-92, -30, 214, 60}},  // the icon and the value
        {"HUD/CurrencyBar/Gems", {-92, -30, 214, 60}},
        {"HUD/CurrencyBar/Wood", {-92, -30, 214, 60}},
        {"HUD/CurrencyBar/Energy/TimeToEnergy", {-42, -20, 132, 44}},  // on its plaque
        {"HUD/CurrencyBar/Energy/Open", {-32, -32, 64, 64}},
        {"HUD/Hero/LevelBadge", {-48, -48, 96, 96}},
        {"HUD/Hero/ExpBar", {-206, -20, 406, 40}},  // with its star at the left end
        {"HUD/LocationName", {-150, -15, 300, 30}},
        {"HUD/HintNoEnergy", {0, -15, 420, 30}},  // written from its left end
        {"HUD/LocationButton", {-52, -52, 104, 104}},
        {"HUD/SettingsButton", {-52, -52, 104, 104}},
        {"HUD/BagButton", {-64, -64, 128, 128}},
        {"HUD/AttackButton", {-110, -110, 220, 220}},
        {"HpBar", {-120, -54, 240, 70}},  // the tree's level over its bar
    };
    for (const auto& k : kept)
        if (const Node* n = scene.canvas().Find(k.path)) windows.KeepClear(*n, k.box);
}

}  // namespace fw
