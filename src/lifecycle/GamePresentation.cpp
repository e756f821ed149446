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
