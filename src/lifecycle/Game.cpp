#include "lifecycle/Game.h"

#include <cmath>

#include "lifecycle/SaveHooks.h"

namespace fw {

Game::Game(const SceneData& data, Platform p)
    : platform(p),
      character(*this, equipment.itemBonusStats),
      audio(p.sound, p.random, data.audio) {
    run = std::make_unique<RunScene>(
        data.run, RunScene::Services{scene, sprites, camera, character, scheduler, p.random, p.sound, p.log, audio});
    audio.objectSpawner = run->spawner.get();
    canvasGame = std::make_unique<CanvasGame>(scene, sprites, character, *run->spawner);
    energyBar = std::make_unique<UI_EnergyBar>(scene, sprites);
    managerTime.energyBar = energyBar.get();
    alchemy = std::make_unique<Alchemy>(data.alchemy, managerTime, character);
    state = std::make_unique<State>(p.store, State::Owners{character, *run->spawner, managerTime, p.log});
    initialization = std::make_unique<Initialization>(Initialization::Parts{
        *state, character, managerTime, *run->spawner, *canvasGame, *run->player, p.log});
    saveNotice = std::make_unique<UI_SaveNotice>(scene, sprites);
    WireSaveNotices(*this);
}

void Game::Start() { initialization->Start(); }

void Game::Update_Window_Curency() {
    if (canvasGame) canvasGame->Update_Window_Curency();
}

bool Game::IsKnownKey(std::string_view name) {
    if (name == "space" || name == "escape" || name == "return") return true;
    return name.size() == 1 && name[0] >= '0' && name[0] <= '9';
}

void Game::Frame(float dt) {
    // In the background nothing runs; the time away is applied at the resume.
    if (initialization->paused()) return;
    initialization->Update(dt);
    scheduler.Advance(dt);
    run->Update(dt * scheduler.timeScale());
    if (developerKeys)
        for (const auto& key : keysDown_) canvasGame->DeveloperKey(key);
    keysDown_.clear();
}

void Game::Advance(double seconds) {
    frameDebt_ += seconds;
    // Frames are counted in exact sixtieths: subtracting the float frame would leave every advance
    // one frame short (1 s gave 59 frames), and the clock's first second would not be reached.
    auto frames = static_cast<long long>(std::floor(frameDebt_ * 60 + 1e-6));
    frameDebt_ -= static_cast<double>(frames) / 60;
    for (long long i = 0; i < frames; ++i) Frame(kFrame);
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
