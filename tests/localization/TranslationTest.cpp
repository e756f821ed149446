#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "localization/InterfaceTexts.h"
#include "localization/Translations.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

using Lines = std::vector<std::string>;

// The shipped key files, remembering which paths were asked for.
struct RecordingFiles final : TextResources {
    std::optional<std::string> Load(std::string_view path) const override {
        asked.emplace_back(path);
        return shipped.Load(path);
    }
    FileTextResources files{FELLWOOD_DATA_DIR};
    ResourceTextFiles shipped{files};
    mutable std::vector<std::string> asked;
};

TEST(Translations, DetectsTheSystemLanguageAndFallsBackToEnglish) {
    struct Case {
        std::optional<SystemLocale> system;
        int id;
        bool known;
    };
    const Case cases[] = {
        {SystemLocale{"ko", "KR"}, 8, true},  {SystemLocale{"it", "IT"}, 0, false},
        {std::nullopt, 0, false},             {SystemLocale{"nb", "NO"}, 5, true},
        {SystemLocale{"nn", "NO"}, 5, true},  {SystemLocale{"no", "NO"}, 5, true},
        {SystemLocale{"zh", "CN"}, 7, true},  {SystemLocale{"zh", ""}, 7, true},
        {SystemLocale{"zh", "TW"}, 0, false}, {SystemLocale{"de", "AT"}, 4, true},
    };
    for (const Case& c : cases) {
        RecordingFiles files;
        FixedSystemLanguage system;
        system.locale = c.system;
        CapturingLog log;
        Translations translation(files, system, log, {});
        translation.SetLanguage(3);  // start from a language no case expects
        files.asked.clear();
        const std::string what = c.system ? c.system->language + "-" + c.system->country : "none";

        EXPECT_EQ(translation.DetectSystemLanguage(), c.known) << what;
        EXPECT_EQ(translation.currentLanguageId(), c.id) << what;
        const std::string stem = Translations::translationLanguages[static_cast<std::size_t>(c.id)].stem;
        EXPECT_EQ(files.asked, (Lines{"Translations/" + stem + "_Resources", "Translations/" + stem + "_Characteristics",
                                      "Translations/" + stem + "_Items", "Translations/" + stem + "_Texts"}))
            << what;
        EXPECT_EQ(translation.keysTexts().size(), static_cast<std::size_t>(InterfaceTexts::kLines)) << what;
        EXPECT_TRUE(log.lines.empty()) << what;
    }
}

TEST(Translations, SplitsAtLineFeedsOnly) {
    const std::pair<std::string, Lines> cases[] = {
        {"A\nB\n", {"A", "B", ""}},
        {"A\r\nB", {"A\r", "B"}},
        {"A\n\nC", {"A", "", "C"}},
        {"", {""}},
        {"Sí — 木\t x ", {"Sí — 木\t x "}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Translations::SplitKeys(text), lines) << text;
}

// Every field of the interface binding on a label of its own, in a whole game.
struct BoundGame {
    BoundGame() {
        for (const auto& b : InterfaceTexts::Bindings()) {
            labels.push_back(std::make_unique<Label>());
            rig.game->texts.*b.label = labels.back().get();
        }
    }
    test::GameRig rig;
    std::vector<std::unique_ptr<Label>> labels;
};

TEST(Translations, SwitchingLanguageChangesEveryBoundLabel) {
    BoundGame g;
    Game& game = *g.rig.game;
    game.Start();
    ASSERT_EQ(game.managerTranslation.currentLanguageId(), 0);
    const Lines english = game.managerTranslation.keysTexts();
    std::size_t i = 0;
    for (const auto& b : InterfaceTexts::Bindings()) EXPECT_EQ(g.labels[i++]->text(), english[b.line]) << b.name;

    for (int id : {8, 1, 4}) {
        const Lines previous = game.managerTranslation.keysTexts();
        ASSERT_TRUE(game.managerTranslation.SetLanguage(id));
        EXPECT_EQ(game.managerTranslation.currentLanguageId(), id);
        const Lines& now = game.managerTranslation.keysTexts();
        i = 0;
        for (const auto& b : InterfaceTexts::Bindings()) {
            const Label& label = *g.labels[i++];
            EXPECT_EQ(label.text(), now[b.line]) << id << " " << b.name;
            // Two languages may share a loan word; Korean, Russian and German never share with the one
            // before, but for the game's own name.
            if (std::string_view(b.name) != "aboutName") {
                EXPECT_NE(label.text(), previous[b.line]) << id << " " << b.name;
            }
        }
    }

    // The language in use chosen again: the files are read again and no label moves.
    std::vector<std::uint64_t> revisions;
    for (const auto& label : g.labels) revisions.push_back(label->revision());
    ASSERT_TRUE(game.managerTranslation.SetLanguage(4));
    for (std::size_t k = 0; k < g.labels.size(); ++k) EXPECT_EQ(g.labels[k]->revision(), revisions[k]);
    EXPECT_TRUE(g.rig.log.lines.empty());
}

// Two tiny languages, English sound and German broken in one way per case, with receivers that hold
// what they were handed and refuse lists shorter than their table.
struct TinyLanguages {
    static std::string File(const char* word, int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += std::string(word) + std::to_string(i) + "\n";
        return text;
    }
    TinyLanguages() {
        for (auto [stem, word] : {std::pair{"English", "en"}, std::pair{"German", "de"}}) {
            const std::string s = std::string("Translations/") + stem;
            files.files[s + "_Resources"] = File(word, 4);
            files.files[s + "_Characteristics"] = File(word, 3);
            files.files[s + "_Items"] = File(word, 2);
            files.files[s + "_Texts"] = File(word, InterfaceTexts::kLines);
        }
        texts.notificationReceived = &received;
        texts.settingsBack = &back;
    }
    Translations::Receiver Holding(Lines& held, std::size_t needs) {
        return [&held, needs](const Lines& keys) {
            if (keys.size() < needs) return false;
            held = keys;
            return true;
        };
    }
    std::unique_ptr<Translations> Manager() {
        return std::make_unique<Translations>(
            files, system, log,
            Translations::Receivers{Holding(resources, 4), Holding(characteristics, 3), Holding(items, 2),
                                          [this](const Lines& keys) { return texts.TranslateKeys(keys); }});
    }
    MemoryTextResources files;
    FixedSystemLanguage system;
    CapturingLog log;
    Lines resources, characteristics, items;
    InterfaceTexts texts;
    Label received, back;
};

TEST(Translations, ABrokenLanguageKeepsThePreviousLinesAndId) {
    struct Case {
        const char* what;
        const char* file;
        std::optional<std::string> text;  // nothing: the file is missing
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", "_Items", std::nullopt, "Нет файла перевода Translations/German_Items"},
        {"short labels", "_Texts", TinyLanguages::File("de", InterfaceTexts::kLines - 1), "Translations/German_Texts"},
        // The resources have taken German by the time the characteristics refuse: they get English back.
        {"short characteristics", "_Characteristics", "one\ntwo", "Translations/German_Characteristics"},
        {"not UTF-8", "_Resources", "Gr\xFC\xDF" "e\n", "не в UTF-8"},
    };
    for (const Case& c : cases) {
        TinyLanguages t;
        const std::string path = std::string("Translations/German") + c.file;
        if (c.text) t.files.files[path] = *c.text;
        else t.files.files.erase(path);
        auto manager = t.Manager();
        ASSERT_TRUE(manager->SetLanguage(0)) << c.what;
        const Lines englishResources = t.resources;

        EXPECT_FALSE(manager->SetLanguage(4)) << c.what;
        EXPECT_EQ(manager->currentLanguageId(), 0) << c.what;
        EXPECT_EQ(t.resources, englishResources) << c.what;
        EXPECT_EQ(t.characteristics[0], "en0") << c.what;
        EXPECT_EQ(t.items[0], "en0") << c.what;
        EXPECT_EQ(t.received.text(), "en71") << c.what;
        EXPECT_EQ(t.back.text(), "en66") << c.what;
        EXPECT_EQ(manager->keysTexts()[71], "en71") << c.what;
        ASSERT_EQ(t.log.lines.size(), 1u) << c.what;
        EXPECT_NE(t.log.lines[0].find(c.logged), std::string::npos) << c.what << ": " << t.log.lines[0];

        // The same language found on a first start, with nothing shown yet: English rather than no text.
        TinyLanguages fresh;
        if (c.text) fresh.files.files[path] = *c.text;
        else fresh.files.files.erase(path);
        fresh.system.locale = SystemLocale{"de", "DE"};
        auto firstStart = fresh.Manager();
        EXPECT_TRUE(firstStart->DetectSystemLanguage()) << c.what;
        EXPECT_EQ(firstStart->currentLanguageId(), 0) << c.what;
        EXPECT_EQ(fresh.received.text(), "en71") << c.what;
        EXPECT_EQ(fresh.characteristics[0], "en0") << c.what;
    }
}

TEST(Translations, ASavedIdOutOfRangeFallsBackToEnglish) {
    for (int saved : {-1, 9, 42}) {
        TinyLanguages t;
        auto manager = t.Manager();
        manager->LoadLanguage(saved);
        EXPECT_EQ(manager->currentLanguageId(), 0) << saved;
        EXPECT_EQ(t.back.text(), "en66") << saved;
        EXPECT_FALSE(t.log.lines.empty()) << saved;
    }
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// A few labels pinned to their key-file line by where a player sees them, written out here rather
// than read from the code's own table, so a label bound to the wrong line fails. Russian, because
// its lines differ even where the English ones repeat a word.
TEST(Translations, LabelsShowTheLinesTheyArePinnedTo) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode("ru")));
    const Lines& ru = game.managerTranslation.keysTexts();
    const struct {
        const char* path;
        int line;
    } pinned[] = {
        {"Canvas/Settings/Board/Back/Text", 66},
        {"Canvas/SettingsLanguages/Board/Back/Text", 66},
        {"Canvas/SettingsAbout/Board/Back/Text", 66},
        {"Canvas/Settings/Board/RateApp/Text", 65},
        {"Canvas/Settings/Board/About/Text", 62},
        {"Canvas/MidasWindow/Board/Title", 54},
        {"Canvas/ShopWindow/Board/Title", 54},
        {"Canvas/ShopWindow/Board/PremiumTitle", 55},
        {"Canvas/FortuneWindow/Board/Title", 39},
        {"Canvas/Notification_Drop/Child/Caption", 71},
        {"Canvas/WelcomeBack/Dismiss/Board/Title", 72},
        {"World/Hero/HitWord0", 82},
        {"World/Hero/HitWord4", 86},
        {"Canvas/SaveNotice/Close/Text", 98},
        {"Canvas/ShopWindow/Board/Skip/Text", 78},
        {"Canvas/BlacksmithWindow/Board/Skip/Text", 78},
        {"Canvas/SettingsAbout/Board/Description", 100},
    };
    for (const auto& p : pinned) {
        Node* n = game.scene.Find(p.path);
        ASSERT_TRUE(n && n->labelIf()) << p.path;
        EXPECT_EQ(n->label().text(), ru[static_cast<std::size_t>(p.line)]) << p.path << " should show line " << p.line;
    }
    // The composed ones: the tree's level and the save window's lines.
    game.run->hpBar->ShowBar(&game.scene.canvas(), 12);
    EXPECT_EQ(game.scene.Find("Canvas/HpBar/Level")->label().text(), ru[InterfaceTexts::kLevelPrefix] + " 12");
}

}  // namespace
}  // namespace fw
