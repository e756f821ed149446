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
    WirePresentation(data);
}

void Game::Start() {
    character.AddCurency(Character::Currency::Energy, 41, false);
    run->spawner->LoadLocation(Location::Summer, false);
    canvasGame->Init(*run->player);
    run->Settle();
}

void Game::Update_Window_Curency() {
    if (canvasGame) canvasGame->Update_Window_Curency();
    if (heroHud) heroHud->Refresh();
}

bool Game::IsKnownKey(std::string_view name) {
    if (name == "space" || name == "escape" || name == "return") return true;
    return name.size() == 1 && name[0] >= '0' && name[0] <= '9';
}

void Game::Frame(float dt) {
    scheduler.Advance(dt);
    run->Update(dt * scheduler.timeScale());
    if (developerKeys)
        for (const auto& key : keysDown_) canvasGame->DeveloperKey(key);
    // A key may have loaded a location: this frame already shows it as the next ones will.
    if (!keysDown_.empty()) run->Settle();
    keysDown_.clear();
    heroHud->Update(dt);
}

void Game::Advance(double seconds) {
    frameDebt_ += seconds;
    // A small tolerance keeps 0.5 s from ending one frame short through rounding.
    while (frameDebt_ >= kFrame - 1e-9) {
        Frame(kFrame);
        frameDebt_ -= kFrame;
    }
}

Node* Game::ButtonAt(Node& node, Vec2 point) {
    if (!node.activeSelf()) return nullptr;
    // Later children are drawn over earlier ones, so they are asked first.
    for (auto it = node.children().rbegin(); it != node.children().rend(); ++it)
        if (Node* hit = ButtonAt(**it, point)) return hit;
    if (Button* b = node.buttonIf()) {
        Vec3 c = node.position();
        if (std::abs(point.x - c.x) <= b->size.x / 2 && std::abs(point.y - c.y) <= b->size.y / 2) return &node;
    }
    return nullptr;
}

bool Game::Tap(Vec2 point) {
    Node* hit = ButtonAt(scene.canvas(), point);
    if (!hit) return false;
    hit->button().Click();
    return true;
}

bool Game::Click(std::string_view path) {
    Node* node = scene.Find(path);
    if (!node || !node->buttonIf() || !node->activeInHierarchy()) return false;
    node->button().Click();
    return true;
}

}  // namespace fw
