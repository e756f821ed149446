#include "lifecycle/Game.h"

#include <cmath>

namespace fw {

Game::Game(const SceneData& data, Platform p)
    : platform(p),
      character(*this, equipment.itemBonusStats),
      audio(p.sound, p.random, data.audio) {
    run = std::make_unique<RunScene>(
        data.run, RunScene::Services{scene, sprites, camera, character, scheduler, p.random, p.sound, p.log, audio});
    audio.objectSpawner = run->spawner.get();
    canvasGame = std::make_unique<CanvasGame>(scene, sprites, character, *run->spawner);
    MakeInterface(data);
}

void Game::Start() {
    character.AddCurency(Character::Currency::Energy, 41, false);
    run->spawner->LoadLocation(Location::Summer, false);
    canvasGame->Init(*run->player);
    ads->Init();
}

void Game::Update_Window_Curency() {
    if (canvasGame) canvasGame->Update_Window_Curency();
    if (notifications) notifications->levelUp.SetLevel(character.Level);
}

bool Game::IsKnownKey(std::string_view name) {
    if (name == "space" || name == "escape" || name == "return") return true;
    return name.size() == 1 && name[0] >= '0' && name[0] <= '9';
}

void Game::Frame(float dt) {
    adsService->Update(dt);
    scheduler.Advance(dt);
    run->Update(dt * scheduler.timeScale());
    notifications->Update(dt);
    for (const auto& key : keysDown_) {
        DesktopKey(key);
        if (developerKeys) canvasGame->DeveloperKey(key);
    }
    keysDown_.clear();
}

void Game::Advance(double seconds) {
    frameDebt_ += seconds;
    // A small tolerance keeps 0.5 s from ending one frame short through rounding.
    while (frameDebt_ >= kFrame - 1e-9) {
        Frame(kFrame);
        frameDebt_ -= kFrame;
    }
}

bool Game::Tap(Vec2 point) {
    Node* hit = windows.ButtonAt(point);
    if (!hit) return false;
    hit->button().Click();
    return true;
}

bool Game::Click(std::string_view path) {
    Node* node = scene.Find(path);
    if (!node || !windows.Reachable(*node)) return false;
    node->button().Click();
    return true;
}

}  // namespace fw
