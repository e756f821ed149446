/*
 * Drives the settings windows inside a complete game rig, mostly by pressing buttons by their
 * canvas path, and checks which windows are shown, which clips were played and which addresses
 * were opened. The fixture starts the game before each test; most tests then note how many clips
 * have been played, so that only later ones are judged. A test that needs other scene data or a
 * second session builds a rig of its own. Two plain tests do without the fixture: one reads the
 * address block alone, the other loads the stored sound switch before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lifecycle/Automation.h"
#include "services/SoundSetting.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

struct Settings : ::testing::Test {
    void SetUp() override { game.Start(); }
    // Copies the tail of the played list. With three clips noted earlier and four there now,
    // `ClipsSince(3)` holds just the newest. `from` must not exceed the present size, so do not
    // clear the list between noting it and calling this.
    std::vector<std::string> ClipsSince(std::size_t from) const {
        return {rig.sound.played.begin() + static_cast<std::ptrdiff_t>(from), rig.sound.played.end()};
    }
    // Has to stay the first member: the two references below are bound through it in declaration
    // order, before `SetUp` runs.
    test::GameRig rig;
    Game& game = *rig.game;
    SettingsWindow& s = *game.windowSettings;
};

TEST_F(Settings, EachButtonOpensOrClosesItsWindowWithItsSound) {
    // One continuous walk rather than independent cases: each row starts from the windows the row
    // before left open, so rows cannot be reordered or removed freely.
    const struct {
        const char* press;
        bool settings, languages, about;
        const char* sound;
    } steps[] = {
        {"Canvas/HUD/SettingsButton", true, false, false, "inventory_2"},
        {"Canvas/Settings/Board/Languages", true, true, false, "inventory_2"},
        {"Canvas/SettingsLanguages/Board/Back", true, false, false, "close"},
        {"Canvas/Settings/Board/About", true, false, true, "inventory_2"},
        {"Canvas/SettingsAbout/Board/Back", true, false, false, "close"},
        {"Canvas/Settings/Board/Back", false, false, false, "close"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.press);
        const std::size_t before = rig.sound.played.size();
        // An ASSERT, because after a missed press the remaining rows would start from the wrong
        // windows.
        ASSERT_TRUE(game.Click(step.press));
        EXPECT_EQ(s.window->shown(), step.settings);
        EXPECT_EQ(s.windowLanguages->shown(), step.languages);
        EXPECT_EQ(s.windowAbout->shown(), step.about);
        // Comparing the whole tail also catches a clip that is played twice.
        EXPECT_EQ(ClipsSince(before), std::vector<std::string>{step.sound});
    }
}

TEST_F(Settings, TheOpeningButtonsAreNotThereWhileTheInventoryLiesOverThem) {
    ASSERT_TRUE(game.Click("Canvas/HUD/BagButton"));
    EXPECT_FALSE(game.Click("Canvas/HUD/SettingsButton"));
    EXPECT_FALSE(game.Click("Canvas/HUD/LocationButton"));
    const std::string shown = DescribeButtons(game.windows).dump();
    EXPECT_EQ(shown.find("Canvas/HUD/SettingsButton"), std::string::npos);
    EXPECT_EQ(shown.find("Canvas/HUD/LocationButton"), std::string::npos);
    // The same click that was refused above is accepted once Escape has put the inventory away.
    game.KeyDown("escape");
    game.Advance(Game::kFrame);
    EXPECT_TRUE(game.Click("Canvas/HUD/SettingsButton"));
}

TEST_F(Settings, EscapeClosesOnlyTheFrontWindowAsItsBackButtonWould) {
    s.OnOpenWindowClicked();
    s.OnOpenLanguagesWindowClicked();
    // Noted after both windows are open, so their opening clips do not count.
    const std::size_t before = rig.sound.played.size();
    game.KeyDown("escape");
    game.Advance(Game::kFrame);
    EXPECT_FALSE(s.windowLanguages->shown());
    EXPECT_TRUE(s.window->shown());
    EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"close"});
}

TEST_F(Settings, EveryLanguageButtonSpeaksItsOwnLanguageAndSwitchesTheWholeInterface) {
    s.OnOpenWindowClicked();
    s.OnOpenLanguagesWindowClicked();
    const auto buttons = DescribeButtons(game.windows);
    // Captions are gathered in listing order, and a caption's index is its language id: "Deutsch"
    // is at index 4, which is why `Language4` is pressed below.
    std::vector<std::string> captions;
    for (const auto& b : buttons)
        if (b["path"].get<std::string>().rfind("Canvas/SettingsLanguages/Board/Language", 0) == 0)
            captions.push_back(b["label"]);
    EXPECT_EQ(captions, (std::vector<std::string>{"English", "Русский", "Español", "日本語", "Deutsch",
                                                  "Norsk", "Français", "简体中文", "한국어"}));

    const std::size_t before = rig.sound.played.size();
    ASSERT_TRUE(game.Click("Canvas/SettingsLanguages/Board/Language4"));
    EXPECT_EQ(game.managerTranslation.currentLanguageId(), 4);
    EXPECT_TRUE(s.windowLanguages->shown()) << "the list stays open";
    // Fetched after the click, so the expected texts come from the language just chosen.
    const auto& german = game.managerTranslation.keysTexts();
    EXPECT_EQ(s.window->widgets.text("Title").text(), german[61]);
    EXPECT_EQ(s.windowLanguages->widgets.text("Title").text(), german[64]);
    // This test opens neither the about window nor the location window, so the switch has to reach
    // windows beyond those in use.
    EXPECT_EQ(s.windowAbout->widgets.text("Title").text(), german[62]);
    EXPECT_EQ(game.windowLocationChange->window->widgets.text("Change").text(), german[52]);
    // Only a difference from an unused language's button is required, so the colours themselves
    // can change freely.
    EXPECT_NE(s.windowLanguages->widgets["Language4"].image().tint,
              s.windowLanguages->widgets["Language0"].image().tint)
        << "the language in use is marked";
    // The language already in use: nothing changes, the click still sounds.
    ASSERT_TRUE(game.Click("Canvas/SettingsLanguages/Board/Language4"));
    EXPECT_EQ(s.window->widgets.text("Title").text(), german[61]);
    // `before` was noted ahead of the first press, hence two clips for two presses.
    EXPECT_EQ(ClipsSince(before), (std::vector<std::string>{"inventory_2", "inventory_2"}));
}

TEST_F(Settings, OnlyTheConfiguredAddressesAreOpened) {
    s.OnOpenWindowClicked();
    const std::size_t before = rig.sound.played.size();
    // Pressed in the order of the scene's address array, because the opened addresses are compared
    // as a sequence. It also means that all four shipped addresses must be filled in.
    for (const char* b : {"RateApp", "Privacy", "Vk", "Facebook"})
        ASSERT_TRUE(game.Click(std::string("Canvas/Settings/Board/") + b)) << b;
    const auto& urls = test::ShippedScene().settings.urls;
    EXPECT_EQ(game.urlsAsked.opened, std::vector<std::string>(urls.begin(), urls.end()));
    EXPECT_EQ(ClipsSince(before), std::vector<std::string>{}) << "the outside pages make no sound";
}

TEST_F(Settings, AMissingAddressSwitchesItsButtonOff) {
    // A changed copy goes into a second rig, since the fixture's game is already built and started
    // with the shipped addresses.
    SceneData data = test::ShippedScene();
    data.settings.urls[SettingsData::Vk].clear();
    test::GameRig other(data);
    Game& g = *other.game;
    g.Start();
    g.windowSettings->OnOpenWindowClicked();
    const auto buttons = DescribeButtons(g.windows).dump();
    EXPECT_EQ(buttons.find("Canvas/Settings/Board/Vk"), std::string::npos) << buttons;
    // Shows that the window's buttons are listed at all; otherwise the missing Vk entry would
    // prove nothing.
    EXPECT_NE(buttons.find("Canvas/Settings/Board/Facebook"), std::string::npos);
    // The result is ignored on purpose: what counts for both attempts is that no address gets
    // opened.
    g.Click("Canvas/Settings/Board/Vk");
    g.windowSettings->OnVkClicked();  // not even from code
    EXPECT_TRUE(g.urlsAsked.opened.empty());
}

TEST(SettingsData, AddressesAreCheckedAsTheSceneIsRead) {
    // `error` is a fragment looked for anywhere in the message, so "$.urls.rateApp" pins down the
    // field but not the wording.
    const struct {
        const char* json;
        const char* error;  // nullptr: read fine
    } cases[] = {
        {R"({"urls": {"rateApp": "https://a.example/x", "privacy": ""}})", nullptr},
        {R"({"urls": {"vk": "ftp://a.example"}})", "$.urls.vk: must be an http:// or https:// address"},
        {R"({"urls": {"facebook": "javascript:void"}})", "$.urls.facebook: must be an http"},
        {R"({"urls": {"privacy": "https://a.example/x y"}})", "$.urls.privacy: must not hold spaces"},
        {R"({"urls": {"rateApp": 5}})", "$.urls.rateApp"},
        {R"({})", "missing field 'urls'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json json = nlohmann::json::parse(c.json);
        // The expectations in this branch are written for the single good row; another row with
        // nullptr would be held to the same addresses.
        if (!c.error) {
            const SettingsData d = ReadSettingsData(JsonField(json, "scene.json"));
            EXPECT_EQ(d.urls[SettingsData::RateApp], "https://a.example/x");
            EXPECT_EQ(d.urls[SettingsData::Privacy], "");
            EXPECT_EQ(d.urls[SettingsData::Vk], "") << "an address left out is no address";
            continue;
        }
        try {
            ReadSettingsData(JsonField(json, "scene.json"));
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test through the framework.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(Settings, TheSoundSwitchSilencesEverythingAndIsKeptInTheSave) {
    s.OnOpenWindowClicked();
    ASSERT_TRUE(game.Click("Canvas/Settings/Board/Sound"));
    EXPECT_FALSE(game.soundSwitch.on);
    EXPECT_EQ(s.window->widgets["Sound"].image().sprite, game.sprites.Id("ui_btn_sound_off"));
    // Noted after the switch was pressed, so this test does not judge that press's own sound. What
    // follows tries a window button, the run and an error message.
    const std::size_t before = rig.sound.played.size();
    game.Click("Canvas/Settings/Board/Back");
    game.Advance(6);  // steps and blows of the run
    game.ShowErrorNotEnough();
    EXPECT_EQ(ClipsSince(before), std::vector<std::string>{}) << "no clip at all, the hero's steps included";

    game.state->SaveState();  // the whole save carries the switch
    // The key stores the off state, the reverse of `on`: 1 means silent, 0 means audible.
    EXPECT_EQ(rig.store.GetInt(kSoundOffKey), 1);
    test::GameRig next;
    // The store has to be handed over before `Start`, or the new session would begin without the
    // saved switch.
    next.store = rig.store;
    next.game->Start();  // a later start restores it with the rest
    EXPECT_FALSE(next.game->soundSwitch.on);
    next.game->Advance(6);
    EXPECT_TRUE(next.sound.played.empty());

    // Back on: the click itself is heard, and so is the run.
    next.game->windowSettings->OnOpenWindowClicked();
    // Opening the window one line earlier happens while sound is still off and adds nothing, so
    // the single clip expected next belongs to this press.
    next.game->windowSettings->OnSoundClicked();
    EXPECT_EQ(next.sound.played, std::vector<std::string>{"inventory_2"});
    next.game->state->SaveState();
    EXPECT_EQ(next.store.GetInt(kSoundOffKey), 0);
}

TEST(SoundSetting, AnOldSaveWithoutTheKeyPlaysSoundAndADamagedValueIsSaid) {
    // Only a stored 1 turns sound off. Values outside 0 and 1, such as 7 or -1, fall back to sound
    // on and leave a log line; a missing key falls back silently.
    const struct {
        bool hasKey;
        int value;
        bool on;
        bool logged;
    } cases[] = {{false, 0, true, false},
                 {true, 0, true, false},
                 {true, 1, false, false},
                 {true, 7, true, true},
                 {true, -1, true, true}};
    for (const auto& c : cases) {
        // The trace shows only the value, so the first two rows both appear as 0 and differ just
        // in whether the key exists.
        SCOPED_TRACE(c.value);
        test::GameRig rig;
        if (c.hasKey) rig.store.SetInt(kSoundOffKey, c.value);
        // Set to the opposite of the expected result, so a load that leaves the switch untouched
        // fails in every row.
        rig.game->soundSwitch.on = !c.on;
        LoadSoundSetting(rig.store, rig.game->soundSwitch, rig.log);
        EXPECT_EQ(rig.game->soundSwitch.on, c.on);
        // Checked before `Start`, so that only lines logged up to the load can count.
        EXPECT_EQ(!rig.log.lines.empty(), c.logged);
        rig.game->Start();
        // Makes the game play an error clip, which tells whether the loaded switch still holds
        // after a full start.
        rig.game->ShowErrorNotEnough();
        EXPECT_EQ(!rig.sound.played.empty(), c.on);
    }
}

TEST_F(Settings, MuteSilencesTheSessionButNeverChangesTheSavedChoice) {
    // Muting is a flag of its own beside `on`; the save below must follow `on` alone.
    game.soundSwitch.muted = true;
    // Drops whatever the start has already played, so the whole list can be expected to stay
    // empty.
    rig.sound.played.clear();
    game.ShowErrorNotEnough();
    game.Advance(3);
    EXPECT_TRUE(rig.sound.played.empty());
    SaveSoundSetting(rig.store, game.soundSwitch);
    EXPECT_EQ(rig.store.GetInt(kSoundOffKey), 0) << "the player's switch is still on";
}

}  // namespace
}  // namespace fw
