#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "localization/InterfaceTexts.h"
#include "localization/Translations.h"
#include "platform/JsonField.h"
#include "platform/SoundSwitch.h"
#include "platform/UrlOpener.h"
#include "services/GameAudio.h"
#include "ui/Window.h"

namespace fw {

// The four outside pages the settings window links to. They are the only addresses the game ever
// hands to the browser; one left out (or empty) switches its button off rather than opening
// something else.
struct SettingsData {
    enum Page { RateApp, Privacy, Vk, Facebook, kPageCount };
    std::array<std::string, kPageCount> urls;
};

// "settings": {"urls": {"rateApp", "privacy", "vk", "facebook"}}; each optional, each an http(s)
// address without spaces when given.
SettingsData ReadSettingsData(const JsonField& settings);

// The settings window: languages, the about page, the sound switch, the four outside pages and
// the carried save's copy and paste, with the button on the main screen that opens it. The language list and the about page are
// windows of their own in front of it, so Escape and their back buttons close only them.
class SettingsWindow {
public:
    struct Services {
        Scene& scene;
        SpriteCatalog& sprites;
        WindowStack& windows;
        GameAudio& audio;
        Translations& managerTranslation;
        InterfaceTexts& texts;
        SoundSwitch& sound;
        Node& hud;  // where the opening button sits
    };
    SettingsWindow(Services services, const SettingsData& data);

    void OnOpenWindowClicked();
    void OnCloseClicked();
    void OnOpenLanguagesWindowClicked();
    void OnCloseLanguagesWindowClicked();
    void OnSetLanguageClicked(int languageId);
    void OnOpenAboutWindowClicked();
    void OnCloseAboutWindowClicked();
    void OnRateAppClicked() { Open(SettingsData::RateApp); }
    void OnPrivacyClicked() { Open(SettingsData::Privacy); }
    void OnVkClicked() { Open(SettingsData::Vk); }
    void OnFacebookClicked() { Open(SettingsData::Facebook); }
    // Turns every sound of the game on or off; the choice is kept in the save.
    void OnSoundClicked();
    // The whole game onto the clipboard, and a game from it (what happens is the game's own).
    void OnCopySaveClicked();
    void OnPasteSaveClicked();
    std::function<void()> onCopySave;
    std::function<void()> onPasteSave;

    // Marks the language in use in the list and shows the switch as it stands (after a load).
    void UpdateWindow();

    // Who opens the outside pages; none set: the buttons do nothing.
    UrlOpener* urlOpener = nullptr;

    std::unique_ptr<Window> window;
    std::unique_ptr<Window> windowLanguages;
    std::unique_ptr<Window> windowAbout;
    Node* openButton = nullptr;

private:
    void Open(SettingsData::Page page);
    Services s_;
    const SettingsData& data_;
};

}  // namespace fw
