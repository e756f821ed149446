/*
 * Builds the settings window, the language list and the about page from layout tables and wires
 * their buttons to the click handlers. The two inner windows open in front of the first, and each
 * closes through its own handler, which Escape shares with the back button. Captions are
 * registered with the shared interface texts to be rewritten when a language loads, while
 * UpdateWindow refreshes what depends on state: the marked language, the about title, the version
 * line and the sound picture. Page addresses are checked once by ReadSettingsData, then looked up
 * by page number on a tap.
 */
#include "ui/settings/SettingsWindow.h"
#include <functional>

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

constexpr Rect kSettingsBox{0, 0, 560, 1160};
constexpr Widget kSettingsLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 1160}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 46, 460, 60}, K::Text, nullptr, 44},
    {"Languages", "Board", A::Top, {0, 140, 420, 96}, K::Button},
    {"About", "Board", A::Top, {0, 248, 420, 96}, K::Button},
    {"RateApp", "Board", A::Top, {0, 356, 420, 96}, K::Button},
    {"Privacy", "Board", A::Top, {0, 464, 420, 96}, K::Button},
    {"Vk", "Board", A::Top, {-108, 572, 204, 96}, K::Button},
    {"Facebook", "Board", A::Top, {108, 572, 204, 96}, K::Button},
    // The whole game as one line of text through the clipboard, to carry it to another device.
    {"CopySave", "Board", A::Top, {0, 680, 420, 96}, K::Button},
    {"PasteSave", "Board", A::Top, {0, 788, 420, 96}, K::Button},
    // The switch is a picture, not a word: it reads the same in every language.
    {"Sound", "Board", A::Top, {0, 900, 112, 112}, K::Button, "ui_btn_sound_on"},
    {"Back", "Board", A::Bottom, {0, -44, 300, 96}, K::Button},
};

// One button per language, in the order of the language ids, each captioned in its own language
// so a player lost in a foreign interface still finds theirs.
constexpr std::array<const char*, 9> kLanguageNames{"English", "Русский",  "Español",  "日本語", "Deutsch",
                                                    "Norsk",   "Français", "简体中文", "한국어"};
// Row names by language id, so id 3 is Language3 here and the fourth entry of kLanguageNames. A
// new language needs an entry in both arrays and a row in kLanguagesLayout.
constexpr const char* kLanguageRows[] = {"Language0", "Language1", "Language2", "Language3", "Language4",
                                         "Language5", "Language6", "Language7", "Language8"};
constexpr Rect kLanguagesBox{0, 0, 560, 1080};
// Language rows are 80 high and start 86 apart, from 120 for id 0 to 120 + 8 * 86 = 808 for id 8,
// which ends at 888. Back begins at 1080 - 36 - 88 = 956, so a tenth row at 894 would end at 974
// and overlap it.
constexpr Widget kLanguagesLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 1080}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 40, 440, 60}, K::Text, nullptr, 44},
    {"Language0", "Board", A::Top, {0, 120, 400, 80}, K::Button, nullptr, 34},
    {"Language1", "Board", A::Top, {0, 206, 400, 80}, K::Button, nullptr, 34},
    {"Language2", "Board", A::Top, {0, 292, 400, 80}, K::Button, nullptr, 34},
    {"Language3", "Board", A::Top, {0, 378, 400, 80}, K::Button, nullptr, 34},
    {"Language4", "Board", A::Top, {0, 464, 400, 80}, K::Button, nullptr, 34},
    {"Language5", "Board", A::Top, {0, 550, 400, 80}, K::Button, nullptr, 34},
    {"Language6", "Board", A::Top, {0, 636, 400, 80}, K::Button, nullptr, 34},
    {"Language7", "Board", A::Top, {0, 722, 400, 80}, K::Button, nullptr, 34},
    {"Language8", "Board", A::Top, {0, 808, 400, 80}, K::Button, nullptr, 34},
    {"Back", "Board", A::Bottom, {0, -36, 300, 88}, K::Button},
};

constexpr Rect kAboutBox{0, 0, 560, 940};
constexpr Widget kAboutLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 940}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 40, 440, 60}, K::Text, nullptr, 44},
    // The hero and the three forests he fells his way through, in their order on the road.
    {"TreeSummer", "Board", A::Top, {-40, 130, 108, 180}, K::Picture, "tree_summer"},
    {"TreeWinter", "Board", A::Top, {70, 130, 108, 180}, K::Picture, "tree_winter"},
    {"TreeDark", "Board", A::Top, {180, 130, 108, 180}, K::Picture, "tree_dark"},
    {"Hero", "Board", A::Top, {-170, 166, 118, 144}, K::Picture, "hero_idle"},
    {"Name", "Board", A::Top, {0, 350, 440, 80}, K::Text, nullptr, 60},
    // What the game is, who made it and which build this is.
    {"Description", "Board", A::Top, {0, 444, 460, 200}, K::Text, nullptr, 28},
    {"MadeBy", "Board", A::Top, {0, 660, 460, 40}, K::Text, nullptr, 26},
    {"Version", "Board", A::Top, {0, 706, 460, 36}, K::Text, nullptr, 24},
    {"Back", "Board", A::Bottom, {0, -40, 300, 96}, K::Button},
};

// FELLWOOD_VERSION must expand to a string constant, as it initialises a constexpr pointer and is
// appended to the version line.
constexpr const char* kGameVersion = FELLWOOD_VERSION;

constexpr Color kSelected{1.f, 0.84f, 0.45f, 1};
constexpr Color kGold{0.95f, 0.76f, 0.31f, 1};
constexpr float kSwitchedOffAlpha = 0.4f;

// A window whose Escape does what its back button does, sound included.
class HandlerWindow final : public Window {
public:
    using Window::Window;
    void Close() override {
        if (onClose)
            onClose();
        else
            Hide();
    }
    std::function<void()> onClose;
};

// Sets the same alpha on the node and everything under it, replacing any alpha a child had of its
// own.
void SetAlphaAll(Node& node, float alpha) {
    node.alpha = alpha;
    for (Node* c : node.children()) SetAlphaAll(*c, alpha);
}

// Gives an empty string both for a missing key and for an empty value, which later switches the
// button off. Anything else has to pass the two checks below.
std::string ReadUrl(const JsonField& urls, const char* key) {
    if (!urls.Has(key)) return {};
    const JsonField f = urls[key];
    std::string url = f.String(true);
    if (url.empty()) return url;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        f.Fail("must be an http:// or https:// address, or empty to switch its button off");
    // Read as unsigned, so UTF-8 bytes from 0x80 up stay above the space character; as signed
    // chars they would be negative and be refused.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) f.Fail("must not hold spaces or control characters");
    return url;
}
}  // namespace

SettingsData ReadSettingsData(const JsonField& settings) {
    SettingsData d;
    const JsonField urls = settings["urls"];
    // In the order of SettingsData::Page, because the index here is later used as the page number:
    // key 2, vk, fills urls[SettingsData::Vk].
    static constexpr std::array<const char*, SettingsData::kPageCount> kKeys{"rateApp", "privacy", "vk",
                                                                             "facebook"};
    for (std::size_t i = 0; i < kKeys.size(); ++i) d.urls[i] = ReadUrl(urls, kKeys[i]);
    return d;
}

// data is kept by reference and read again at each tap on a page button, so it must outlive this
// object. The listeners capture this, so the object must also stay at one address while its
// buttons can be clicked.
SettingsWindow::SettingsWindow(Services services, const SettingsData& data)
    : s_(services), data_(data) {
    // Shared recipe for the three windows. The close handler given here is what Escape runs, and
    // each Back button is bound to the same handler further down, so both ways out play the same
    // sound.
    auto make = [&](const char* name, Rect box, std::span<const Widget> layout, std::function<void()> close) {
        auto w = std::make_unique<HandlerWindow>(s_.scene, s_.sprites, s_.windows, name, A::Centre, box, true,
                                                 layout);
        w->onClose = std::move(close);
        w->widgets.text("Title").SetColor(kGold);
        return w;
    };
    window = make("Settings", kSettingsBox, kSettingsLayout, [this] { OnCloseClicked(); });
    windowLanguages = make("SettingsLanguages", kLanguagesBox, kLanguagesLayout,
                           [this] { OnCloseLanguagesWindowClicked(); });
    windowAbout = make("SettingsAbout", kAboutBox, kAboutLayout, [this] { OnCloseAboutWindowClicked(); });

    const Layout& w = window->widgets;
    auto bind = [](const Layout& l, const char* row, std::function<void()> click) {
        l[row].button().AddListener(std::move(click));
    };
    bind(w, "Back", [this] { OnCloseClicked(); });
    bind(w, "Languages", [this] { OnOpenLanguagesWindowClicked(); });
    bind(w, "About", [this] { OnOpenAboutWindowClicked(); });
    bind(w, "RateApp", [this] { OnRateAppClicked(); });
    bind(w, "Privacy", [this] { OnPrivacyClicked(); });
    bind(w, "Vk", [this] { OnVkClicked(); });
    bind(w, "Facebook", [this] { OnFacebookClicked(); });
    bind(w, "Sound", [this] { OnSoundClicked(); });
    bind(w, "CopySave", [this] { OnCopySaveClicked(); });
    bind(w, "PasteSave", [this] { OnPasteSaveClicked(); });
    // Brand names read the same in every language.
    w.text("Vk").SetText("VK");
    w.text("Facebook").SetText("Facebook");
    static constexpr std::array<const char*, SettingsData::kPageCount> kPageRows{"RateApp", "Privacy", "Vk",
                                                                                 "Facebook"};
    // A page without an address gets a dead, dimmed button. kPageRows follows SettingsData::Page,
    // so row i belongs to urls[i]. This is decided once, here, and UpdateWindow doesn't look at it
    // again.
    for (std::size_t i = 0; i < kPageRows.size(); ++i) {
        if (!data_.urls[i].empty()) continue;
        Node& b = w[kPageRows[i]];
        b.button().interactable = false;
        SetAlphaAll(b, kSwitchedOffAlpha);
    }

    const Layout& l = windowLanguages->widgets;
    bind(l, "Back", [this] { OnCloseLanguagesWindowClicked(); });
    for (int id = 0; id < static_cast<int>(kLanguageNames.size()); ++id) {
        l.text(kLanguageRows[id]).SetText(kLanguageNames[static_cast<std::size_t>(id)]);
        // id is captured by value: each listener keeps its own number after the loop has moved on.
        bind(l, kLanguageRows[id], [this, id] { OnSetLanguageClicked(id); });
    }
    const Layout& a = windowAbout->widgets;
    bind(a, "Back", [this] { OnCloseAboutWindowClicked(); });
    a.text("Name").SetText("Fellwood");
    a.text("Description").wrap = true;

    // Shown only until the first key file is loaded, which overwrites them.
    w.text("Title").SetText("Settings");
    w.text("Languages").SetText("Languages");
    w.text("About").SetText("About");
    w.text("RateApp").SetText("Rate the game");
    w.text("Privacy").SetText("Privacy policy");
    w.text("CopySave").SetText("Copy save");
    w.text("PasteSave").SetText("Paste save");
    w.text("Back").SetText("Back");
    l.text("Title").SetText("Languages");
    l.text("Back").SetText("Back");
    a.text("Title").SetText("About");
    a.text("Back").SetText("Back");
    // These are plain pointers to labels inside the three windows, so they hold good only as long
    // as those windows exist.
    InterfaceTexts& t = s_.texts;
    t.settingsTitle = &w.text("Title");
    t.settingsAbout = &w.text("About");
    t.settingsPolitics = &w.text("Privacy");
    t.settingsLanguages = &w.text("Languages");
    t.settingsRateApp = &w.text("RateApp");
    t.settingsBack = &w.text("Back");
    t.settingsCopySave = &w.text("CopySave");
    t.settingsPasteSave = &w.text("PasteSave");
    t.settingsLanguagesTitle = &l.text("Title");
    t.settingsLanguagesBack = &l.text("Back");
    t.settingsAboutBack = &a.text("Back");
    t.aboutName = &a.text("Name");
    t.aboutDescription = &a.text("Description");
    t.aboutMadeBy = &a.text("MadeBy");
    // The about page's title is the about button's line; it is kept in step in UpdateWindow.

    Node& open = s_.scene.Create("SettingsButton", &s_.hud);
    open.localPosition = {652, 410, 0};
    open.image().sprite = s_.sprites.Id("ui_btn_settings");
    open.image().size = {104, 104};
    open.button().size = {104, 104};
    open.button().AddListener([this] { OnOpenWindowClicked(); });
    openButton = &open;
}

// Pulls its values fresh from the translations, the texts and the sound switch. Run it after any
// of these changes, or the windows keep showing the old state.
void SettingsWindow::UpdateWindow() {
    const int current = s_.managerTranslation.currentLanguageId();
    const Layout& l = windowLanguages->widgets;
    // Every row is written, not just the chosen one, so the previous language loses its mark by
    // going back to the default Color{}.
    for (int id = 0; id < static_cast<int>(kLanguageNames.size()); ++id)
        l[kLanguageRows[id]].image().tint = id == current ? kSelected : Color{};
    // Copied from the caption on the about button, so that caption must already be in the new
    // language when this runs.
    windowAbout->widgets.text("Title").SetText(window->widgets.text("About").text());
    windowAbout->widgets.text("Version").SetText(s_.texts.Text(InterfaceTexts::kVersion) + " " + kGameVersion);
    window->widgets["Sound"].image().sprite =
        s_.sprites.Id(s_.sound.on ? "ui_btn_sound_on" : "ui_btn_sound_off");
}

void SettingsWindow::OnOpenWindowClicked() {
    UpdateWindow();
    window->Show();
    s_.audio.PlayInventory(2);
}

void SettingsWindow::OnCloseClicked() {
    window->Hide();
    s_.audio.PlayClose();
}

void SettingsWindow::OnOpenLanguagesWindowClicked() {
    UpdateWindow();
    windowLanguages->Show();
    s_.audio.PlayInventory(2);
}

void SettingsWindow::OnCloseLanguagesWindowClicked() {
    windowLanguages->Hide();
    s_.audio.PlayClose();
}

// The language is set first, because UpdateWindow then reads the current id and the about caption.
// The list stays open, so another language can be tried at once.
void SettingsWindow::OnSetLanguageClicked(int languageId) {
    s_.managerTranslation.SetLanguage(languageId);
    UpdateWindow();
    s_.audio.PlayInventory(2);
}

void SettingsWindow::OnOpenAboutWindowClicked() {
    UpdateWindow();
    windowAbout->Show();
    s_.audio.PlayInventory(2);
}

void SettingsWindow::OnCloseAboutWindowClicked() {
    windowAbout->Hide();
    s_.audio.PlayClose();
}

void SettingsWindow::OnSoundClicked() {
    // Flipped before UpdateWindow, which picks the button's picture from the new value.
    s_.sound.on = !s_.sound.on;
    UpdateWindow();
    // Heard when the sound comes back on, as a check that it works; silent when it goes off.
    s_.audio.PlayInventory(2);
}

// The click is played first and the copying itself is left to onCopySave; with none set, the sound
// is all that happens.
void SettingsWindow::OnCopySaveClicked() {
    s_.audio.PlayInventory(2);
    if (onCopySave) onCopySave();
}

void SettingsWindow::OnPasteSaveClicked() {
    s_.audio.PlayInventory(2);
    if (onPasteSave) onPasteSave();
}

// page is used directly as an index into urls, so kPageCount is not a valid argument: it would be
// one past the end.
void SettingsWindow::Open(SettingsData::Page page) {
    const std::string& url = data_.urls[static_cast<std::size_t>(page)];
    // A switched-off button never gets here from a tap; a call from code must not open anything either.
    if (url.empty() || !urlOpener) return;
    urlOpener->OpenURL(url);
}

}  // namespace fw
