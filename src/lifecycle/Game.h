#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hero/Character.h"
#include "items/ItemCreator.h"
#include "items/ItemCatalogue.h"
#include "items/ResourceCatalogue.h"
#include "items/Equipment.h"
#include "lifecycle/Initialization.h"
#include "items/Inventory.h"
#include "items/ItemDestructor.h"
#include "lifecycle/SceneData.h"
#include "localization/InterfaceTexts.h"
#include "localization/Translations.h"
#include "platform/Camera.h"
#include "platform/DebugLog.h"
#include "platform/DeviceClock.h"
#include "platform/KeyValueStore.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/SimulatedAds.h"
#include "platform/SoundPlayer.h"
#include "platform/SoundSwitch.h"
#include "platform/Sprites.h"
#include "persistence/State.h"
#include "platform/SystemLanguage.h"
#include "platform/TextResources.h"
#include "platform/UrlOpener.h"
#include "run/RunScene.h"
#include "run/TreeLoot.h"
#include "services/RewardedVideos.h"
#include "services/GameAudio.h"
#include "time/Alchemy.h"
#include "time/GameClock.h"
#include "ui/hud/CanvasGame.h"
#include "ui/encounters/EncounterWindows.h"
#include "ui/hud/HeroHud.h"
#include "ui/inventory/InventoryWindow.h"
#include "ui/hud/Notifications.h"
#include "ui/Window.h"
#include "ui/hud/EnergyBar.h"
#include "ui/hud/WelcomeBackWindow.h"
#include "ui/hud/SaveNotice.h"
#include "ui/travel/LocationChangeWindow.h"
#include "ui/settings/SettingsWindow.h"
#include "lifecycle/SaveCarrier.h"
namespace fw {

// What the game is given from outside; each has a real implementation and a test double.
struct Platform {
    Random& random;
    DeviceClock& clock;
    KeyValueStore& store;
    SoundPlayer& sound;
    DebugLog& log;
    const TextResources& resources;  // by resource path ("Translations/English_Texts")
    const SystemLanguage& systemLanguage;
};

// The composition root: builds every subsystem once and hands each the references it calls.
// One per process in the app, one per case in tests.
class Game final : public HeroFeedback, public ItemFeedback {
public:
    static constexpr float kFrame = 1.f / 60.f;

    Game(const SceneData& data, Platform platform);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: the saved game restored, or a first start (see Initialization).
    void Start();
    // One frame of `dt` real seconds.
    void Frame(float dt);
    // Runs fixed frames of kFrame until `seconds` have passed, so tests are exact.
    void Advance(double seconds);
    // A tap at a canvas point: the topmost shown button under it is clicked. False if none.
    bool Tap(Vec2 point);
    // Clicks a shown button by its node path ("Canvas/HUD/AttackButton"). False if there is none.
    bool Click(std::string_view path);

    // Keys are gathered between frames and handed over in the next one.
    void KeyDown(std::string_view name) { keysDown_.emplace_back(name); }
    static bool IsKnownKey(std::string_view name);
    // The developer keys of the main screen answer only when this is set (started with --dev).
    bool developerKeys = false;

    void RefreshCurrency() override;
    void ShowErrorNotEnough(Shortage what = Shortage::Unnamed) override;
    void ShowLevelUpAnimation() override;
    void ShowDropNotification(SpriteId icon, const std::string& name) override;
    void ShowErrorInventoryIsFull() override;

    const SceneData& sceneData;  // outlives the game: a pasted save's game is built from it too
    Platform platform;
    Scene scene;
    Camera camera;
    SpriteCatalog sprites;
    Scheduler scheduler;
    ItemCatalogue dataItems;
    ItemCreator dataItemCreator;
    ResourceCatalogue dataResources;
    Equipment equipment;  // before the hero record, which reads its bonus sums
    Character character;
    Inventory inventory;
    ItemDestructor itemDestructor;
    TreeLoot treeLoot;
    SoundSwitch soundSwitch;  // every clip of the game goes through it: the settings window's switch
    GameAudio audio;
    InterfaceTexts texts;  // the interface labels bound to their key-file lines
    Translations managerTranslation;
    std::unique_ptr<RunScene> run;
    std::unique_ptr<CanvasGame> canvasGame;
    std::unique_ptr<HeroHud> heroHud;
    GameClock managerTime{character, scheduler, platform.clock, platform.log};
    std::unique_ptr<EnergyBar> energyBar;
    std::unique_ptr<Alchemy> alchemy;
    std::unique_ptr<State> state;
    std::unique_ptr<Initialization> initialization;
    std::unique_ptr<SaveNotice> saveNotice;
    int notEnoughShown = 0;
    int levelUpsShown = 0;
    int dropsShown = 0;
    int inventoryFullShown = 0;
    WindowStack windows{scene};
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<SimulatedAds> adsService;
    std::unique_ptr<RewardedVideos> ads;
    std::unique_ptr<WelcomeBackWindow> welcomeBack;
    std::unique_ptr<EncounterWindows> encounters;  // the road's encounters, the energy and alchemy windows
    std::unique_ptr<InventoryServices> inventoryServices;
    std::unique_ptr<InventoryWindow> inventoryWindow;  // the bag, the hero pages and their windows
    std::unique_ptr<SettingsWindow> windowSettings;
    std::unique_ptr<LocationChangeWindow> windowLocationChange;
    std::unique_ptr<SaveCarrier> saveCarrier;  // the settings' Copy save and Paste save
    RecordingUrlOpener urlsAsked;  // the pages asked for when no browser is handed over

private:
    Node* ButtonAt(Node& node, Vec2 point);
    // Ties the run's effects to the interface: counters, the wood counter's bump, the waiting hint.
    void WirePresentation(const SceneData& data);
    // Escape and Space, the desktop's shortcuts for closing a window and swinging the axe.
    void DesktopKey(std::string_view key);
    void MakeInterface(const SceneData& data);
    // The main screen's counters, timers and buttons that an overlay must leave clear.
    void KeepHudClear();
    void MakeInventoryWindow();
    // The interface lines of a new language, then the names the open inventory computes from the others.
    bool TranslateTexts(const std::vector<std::string>& keys);
    void OnLanguageChanged(const Translations::Language& language);
    // The current location's name in the interface language.
    const std::string& LocationName() const;
    void MakeSettingsWindows(const SceneData& data);
    // The world stands still behind a video, as a phone pauses the game under one.
    void HoldTimeForVideo();
    float timeScaleBeforeVideo_ = -1;  // below zero: no video holds the world
    double frameDebt_ = 0;
    std::vector<std::string> keysDown_;
};

}  // namespace fw
