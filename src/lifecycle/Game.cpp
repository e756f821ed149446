/*
 * Builds the game's subsystems, ties them together and runs them frame by frame. The constructor
 * makes the parts in dependency order and connects them with raw pointers and callbacks into
 * objects the Game owns; Start then restores or begins a game, and Advance turns seconds into
 * fixed calls of Frame. Frame moves the subsystems first and hands over the gathered keys
 * afterwards. Tap and Click bypass that queue and press a button at once.
 */
#include "lifecycle/Game.h"

#include <cmath>

#include "lifecycle/SaveHooks.h"
#include "ui/hud/DeveloperItemKeys.h"
namespace fw {

// Members are built in the order Game.h declares them, whatever this list says. Equipment
// therefore receives references to an inventory and a character that do not exist yet, and its
// constructor may only keep them. The character in turn needs equipment.itemBonusStats, so
// equipment must stay declared before it.
Game::Game(const SceneData& data, Platform p)
    : sceneData(data),
      platform(p),
      dataItems(data.items.items, sprites),
      dataItemCreator(data.items.bonusStatRanges, data.items.tierStatProcChance, dataItems, p.random),
      dataResources(data.items.resources, sprites),
      equipment(inventory, character),
      character(*this, equipment.itemBonusStats),
      inventory(character, dataResources, *this),
      itemDestructor(inventory),
      treeLoot(p.random, inventory, dataItemCreator),
      soundSwitch(p.sound),
      audio(soundSwitch, p.random, data.audio),
      managerTranslation(
          p.resources, p.systemLanguage, p.log,
          {.resources = [this](const std::vector<std::string>& keys) { return dataResources.TranslateKeys(keys); },
           .characteristics = [this](const std::vector<std::string>& keys) { return dataItemCreator.TranslateKeys(keys); },
           .items = [this](const std::vector<std::string>& keys) { return dataItems.TranslateKeys(keys); },
           .texts = [this](const std::vector<std::string>& keys) { return TranslateTexts(keys); },
           .language = [this](const Translations::Language& l) { OnLanguageChanged(l); }}) {
    // The inventory is built after the character, so the character can be given it only here.
    character.Connect(inventory, p.random);
    character.params.levelUpEnergy = data.levelUpReward.energy;
    character.params.levelUpGems = data.levelUpReward.gems;
    character.params.levelUpGemsEvery = data.levelUpReward.gemsEvery;
    run = std::make_unique<RunScene>(data.run, RunScene::Services{scene, sprites, camera, character, scheduler,
                                                                  p.random, soundSwitch, p.log, audio, &treeLoot});
    // The words over the hero, by the blow's result code.
    Label* InterfaceTexts::* const hitWords[] = {&InterfaceTexts::hitDodge, &InterfaceTexts::hitMiss,
                                                 &InterfaceTexts::hitBlock, &InterfaceTexts::hitArmor,
                                                 &InterfaceTexts::hitCrit,  &InterfaceTexts::hitHit};
    // Each entry of hitWords names a label member of `texts`, and entry r receives the run's r-th
    // word. Reordering the list would put translations on the wrong words.
    for (std::size_t r = 0; r < std::size(hitWords); ++r) texts.*hitWords[r] = &run->hitWord(r);
    canvasGame = std::make_unique<CanvasGame>(scene, sprites, character, *run->spawner);
    energyBar = std::make_unique<EnergyBar>(scene, sprites);
    managerTime.energyBar = energyBar.get();
    alchemy = std::make_unique<Alchemy>(data.alchemy, managerTime, character);
    alchemy->addResource = [this](int resourceId) { inventory.AddResource(resourceId, 1, true); };
    WirePresentation(data);
    MakeInterface(data);
    // Comes after MakeInterface, which creates the encounters whose energy window is used below
    // and the ads that Initialization takes.
    state = std::make_unique<State>(p.store, State::Owners{character, *run->spawner, managerTime, p.log, inventory, equipment,
                                                           itemDestructor, dataItems, managerTranslation});
    state->updateEquipmentAll = [this] { canvasGame->RefreshEquipment(); };
    // While the encounters exist the list to save comes from the blacksmith, which also holds
    // items to merge; otherwise it is the bag alone.
    state->bagItemsForSave = [this] { return encounters ? encounters->blacksmith.ItemsForSave() : inventory.items; };
    state->soundSwitch = &soundSwitch;
    state->energyWallExplained = &encounters->energyWindow->wallExplained;
    canvasGame->saveState = [this] { state->SaveState(); };
    canvasGame->loadState = [this] { state->LoadState(); };
    initialization = std::make_unique<Initialization>(Initialization::Parts{
        *state, character, managerTime, *run->spawner, *canvasGame, *run->player, managerTranslation, *ads, p.log});
    saveNotice = std::make_unique<SaveNotice>(scene, sprites, windows);
    texts.saveNoticeOk = &saveNotice->closeButton->Find("Text")->label();
    WireSaveNotices(*this);
}

// The settings window is updated and the run settled only after initialization has started the
// game, so both work from the restored values.
void Game::Start() {
    initialization->Start();
    windowSettings->UpdateWindow();
    run->Settle();
}

// The character and the inventory receive this Game before the interface is built, so a call may
// come while these pointers are still null.
void Game::RefreshCurrency() {
    if (canvasGame) canvasGame->RefreshCurrency();
    if (heroHud) heroHud->Refresh();
    if (notifications) notifications->levelUp.SetLevel(character.Level);
}

bool Game::IsKnownKey(std::string_view name) {
    if (name == "space" || name == "escape" || name == "return") return true;
    return name.size() == 1 && name[0] >= '0' && name[0] <= '9';
}

// A paused frame returns before the keys are cleared, so keys gathered meanwhile are handled in
// the first frame after the resume.
void Game::Frame(float dt) {
    // In the background nothing runs; the time away is applied at the resume.
    if (initialization->paused()) return;
    initialization->Update(dt);
    adsService->Update(dt);
    // Placed after the ad update and before the scheduler, so a video that opens or closes in this
    // frame stops or frees the world at once.
    HoldTimeForVideo();
    scheduler.Advance(dt);
    // Behind a window the world's idle motion holds, so a standing window costs no frames.
    run->holdAmbient = windows.AnyShown();
    // Run and encounters get scaled time, which is zero while a video or the welcome back window
    // holds the world. Notifications and the ad service get real time and go on.
    run->Update(dt * scheduler.timeScale());
    encounters->Update(dt * scheduler.timeScale());
    notifications->Update(dt);
    windowLocationChange->Update(dt);
    for (const auto& key : keysDown_) {
        DesktopKey(key);
        if (developerKeys) {
            canvasGame->DeveloperKey(key);
            DeveloperItemKey(key, inventory, dataItemCreator, platform.random);
        }
    }
    // A key may have loaded a location: this frame already shows it as the next ones will.
    if (!keysDown_.empty()) run->Settle();
    keysDown_.clear();
    heroHud->Update(dt);
}

// The part of a frame left over stays in frameDebt_. Advance(0.01) is 0.6 of a frame and runs
// none; a second one makes 1.2, runs one frame and keeps about 0.0033 s. The 1e-6 lets a sum such
// as 59.9999999 count as 60.
void Game::Advance(double seconds) {
    frameDebt_ += seconds;
    // Frames are counted in exact sixtieths: subtracting the float frame would leave every advance
    // one frame short (1 s gave 59 frames), and the clock's first second would not be reached.
    auto frames = static_cast<long long>(std::floor(frameDebt_ * 60 + 1e-6));
    frameDebt_ -= static_cast<double>(frames) / 60;
    for (long long i = 0; i < frames; ++i) Frame(kFrame);
}

bool Game::Tap(Vec2 point) {
    Node* hit = windows.ButtonAt(point);
    if (!hit) return false;
    hit->button().Click();
    return true;
}

// Reachable is the only test before button() is used, so it must hold just for nodes that carry a
// button.
bool Game::Click(std::string_view path) {
    Node* node = scene.Find(path);
    if (!node || !windows.Reachable(*node)) return false;
    node->button().Click();
    return true;
}

// The location names must be consecutive lines in the order of the location ids: id 0 gives
// LocationSummer, id 2 the line two further on.
const std::string& Game::LocationName() const {
    return texts.Text(static_cast<int>(InterfaceTexts::Line::LocationSummer) + run->spawner->currentLocationId);
}

}  // namespace fw
