/*
 * Checks carrying a game from one place to another as a line of text on the clipboard. Copying
 * packs the game's records into the line; pasting unpacks it, runs it through the loader and asks
 * before anything is replaced. Even a confirmed paste leaves the running game as it is: it only
 * fills the carrier's replacement records, which the program must write and start again from.
 * Records are therefore compared before and after each step.
 */
#include <gtest/gtest.h>

#include <map>

#include "lifecycle/Game.h"
#include "support/SaveRig.h"

namespace fw {
namespace {

using test::SaveRig;
using C = Character::Currency;
using L = InterfaceTexts::Line;

// Putting the records in a map makes two games comparable whatever order their records come in.
std::map<std::string, std::int32_t> RecordsOf(const Game& g) {
    const auto records = g.state->Records();
    return {records.begin(), records.end()};
}

// Returns a marker while the window is hidden, so text left in a closed window cannot satisfy a
// check.
std::string Shown(const Game& g, const char* row) {
    return g.saveCarrier->window->shown() ? g.saveCarrier->window->widgets.text(row).text() : "(window hidden)";
}

// A game some way in: every kind of record holds something other than a new game's.
void Play(Game& g) {
    g.Start();
    g.character.SetLevel(17);
    g.character.AddCurrency(C::Wood, 12345, false);
    g.character.AddCurrency(C::Gems, 77, false);
    g.inventory.AddResource(3, 9, false);
    // Language 4 is the one whose code is \"de\", as the reloaded game confirms later.
    g.managerTranslation.SetLanguage(4);
    g.soundSwitch.on = false;
    g.managerTime.timeToEndCrafts = {100, -1, 5, -1};
    g.run->spawner->LoadLocation(Location::Winter, false);
}

class SaveCarrierTest : public ::testing::Test {
protected:
    // Members are built in this order, so the stores exist before the rigs that use them and
    // outlive them on destruction.
    MemoryStore playedStore, otherStore;
    SaveRig played{playedStore};
    SaveRig other{otherStore};
    MemoryClipboard clipboard;
    void SetUp() override {
        Play(*played.game);
        other.game->Start();
        // Both games point at one clipboard, so what one copies the other can paste.
        played.game->saveCarrier->clipboard = &clipboard;
        other.game->saveCarrier->clipboard = &clipboard;
    }
};

TEST_F(SaveCarrierTest, ACopiedGamePastedIntoAnotherReplacesItOnlyAfterReplaceAndIsTheSameGame) {
    Game& from = *played.game;
    Game& to = *other.game;
    from.windowSettings->OnCopySaveClicked();
    EXPECT_EQ(clipboard.text, from.saveCarrier->Line());
    EXPECT_EQ(Shown(from, "Line0"), from.texts.Text(L::SaveCopied));

    // Taken before the window opens, so that asking, cancelling and even confirming can be
    // compared with it.
    const auto before = RecordsOf(to);
    to.windowSettings->OnOpenWindowClicked();
    to.windowSettings->OnPasteSaveClicked();
    ASSERT_TRUE(to.saveCarrier->window->asking());
    EXPECT_EQ(Shown(to, "Line0"), "Pasted game: level 17, Winter Forest");
    EXPECT_EQ(Shown(to, "Line1"), "This game: level 1, Summer Forest");
    EXPECT_EQ(Shown(to, "Line2"), "This game is kept as a backup.");
    // The question changes nothing; Cancel (and Escape) answer no.
    EXPECT_TRUE(to.Click("Canvas/SaveCarry/Board/Cancel"));
    EXPECT_FALSE(to.saveCarrier->window->shown());
    to.windowSettings->OnPasteSaveClicked();
    to.KeyDown("escape");
    to.Advance(0.1);
    EXPECT_FALSE(to.saveCarrier->window->shown());
    EXPECT_TRUE(to.windowSettings->window->shown()) << "Escape closes only the question";
    // Neither way of declining may leave replacement records behind, or the program could act on a
    // question that was answered no.
    EXPECT_FALSE(to.saveCarrier->replacement);
    EXPECT_EQ(RecordsOf(to), before);

    to.windowSettings->OnPasteSaveClicked();
    EXPECT_TRUE(to.Click("Canvas/SaveCarry/Board/Replace"));
    ASSERT_TRUE(to.saveCarrier->replacement);
    EXPECT_EQ(RecordsOf(to), before) << "the program replaces the game, not the window";

    // What the program writes and starts again from is the copied game, record for record.
    MemoryStore replaced;
    // Plays the program's part: the records go into an empty store and a new game starts from it.
    // Nothing else is carried over, so an incomplete line would show up as a difference.
    for (const auto& [key, value] : *to.saveCarrier->replacement) replaced.SetInt(key, value);
    SaveRig again(replaced);
    again.game->Start();
    EXPECT_EQ(RecordsOf(*again.game), RecordsOf(from));
    EXPECT_EQ(again.game->character.Level, 17);
    EXPECT_EQ(again.game->managerTranslation.currentLanguage().code, "de");
    EXPECT_FALSE(again.game->soundSwitch.on);
    EXPECT_EQ(again.game->managerTime.timeToEndCrafts[0], 100);
    EXPECT_EQ(again.game->run->spawner->location, Location::Winter);
}

// Stands for a system that gives no access to the clipboard, in either direction.
class FailingClipboard final : public Clipboard {
public:
    bool SetText(const std::string&) override { return false; }
    std::optional<std::string> GetText() override { return std::nullopt; }
};

TEST_F(SaveCarrierTest, EveryBadPasteIsRefusedWithItsReasonAndChangesNothing) {
    Game& to = *other.game;
    const std::string good = played.game->saveCarrier->Line();
    // The cases fail at different stages: nothing there, no save line at all, a well-formed line
    // whose content holds no game, a line cut in half, a version one above the current one, and a
    // text one byte over the limit. Each has its own message, so the player learns what to do
    // differently.
    const struct {
        const char* what;
        std::string text;
        L line;
    } kCases[] = {
        {"empty", "", L::NothingToPaste},
        {"a chat message", "see you tomorrow", L::NotASave},
        {"a line holding no game", SaveLine::Pack("SoundOff=1\n"), L::NotASave},
        {"cut", good.substr(0, good.size() / 2), L::SaveLineDamaged},
        {"a newer version", SaveLine::Pack("Initialized=1\nCharacterLevel=3\n", SaveLine::kVersion + 1), L::SaveLineNewer},
        {"huge", std::string(SaveLine::kMaxBytes + 1, 'x'), L::SaveLineTooLong},
    };
    const auto before = RecordsOf(to);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        clipboard.text = c.text;
        // Cleared for each case so that the last log line can only come from this paste.
        other.log.lines.clear();
        to.windowSettings->OnPasteSaveClicked();
        EXPECT_FALSE(to.saveCarrier->window->asking());
        EXPECT_EQ(Shown(to, "Line0"), to.texts.Text(c.line));
        EXPECT_EQ(Shown(to, "Line1"), to.texts.Text(L::NothingChanged));
        // The message has to be closed before the next case, which checks what is shown afresh.
        EXPECT_TRUE(to.Click("Canvas/SaveCarry/Board/Ok"));
        EXPECT_FALSE(to.saveCarrier->replacement);
        EXPECT_EQ(RecordsOf(to), before);
        ASSERT_FALSE(other.log.lines.empty());
        EXPECT_NE(other.log.lines.back().find("pasted save refused"), std::string::npos) << other.log.lines.back();
    }
    // A clipboard the system will not give or take.
    FailingClipboard failing;
    to.saveCarrier->clipboard = &failing;
    to.windowSettings->OnPasteSaveClicked();
    // An unreadable clipboard is reported the same way as an empty one, while a failed copy has
    // its own message.
    EXPECT_EQ(Shown(to, "Line0"), to.texts.Text(L::NothingToPaste));
    to.windowSettings->OnCopySaveClicked();
    EXPECT_EQ(Shown(to, "Line0"), to.texts.Text(L::CopyFailed));
    EXPECT_EQ(RecordsOf(to), before);
}

// A line is outside input like a file: a value no save of ours holds is skipped or brought into
// range by the loader, with its debug line, and only the game so loaded is offered.
TEST_F(SaveCarrierTest, APastedSavePassesTheLoadersChecks) {
    std::string text;
    // The structured binding copies the pair, so changing value below alters only the text being
    // built.
    for (auto [key, value] : played.game->state->Records()) {
        if (key == "CurrencyCount1") continue;
        if (key == "InventoryItemsCount") value = -3;
        text += key + "=" + std::to_string(value) + "\n";
    }
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. Merely cutting it to 32
    // bits would also give 0, so the log check at the end is what shows that the loader noticed
    // it.
    text += "CurrencyCount1=4294967296\n";
    clipboard.text = SaveLine::Pack(text);
    other.log.lines.clear();
    other.game->windowSettings->OnPasteSaveClicked();
    ASSERT_TRUE(other.game->saveCarrier->window->asking()) << Shown(*other.game, "Line0");
    ASSERT_TRUE(other.game->Click("Canvas/SaveCarry/Board/Replace"));
    // The offered records are what the loader made of the line, not the line's own values: the
    // count of -3 has become 0, while the untouched level 17 came through.
    const std::map<std::string, std::int32_t> offered(other.game->saveCarrier->replacement->begin(),
                                                      other.game->saveCarrier->replacement->end());
    EXPECT_EQ(offered.at("CurrencyCount1"), 0);
    EXPECT_EQ(offered.at("InventoryItemsCount"), 0);
    EXPECT_EQ(offered.at("CharacterLevel"), 17);
    std::string log;
    for (const auto& l : other.log.lines) log += l + "\n";
    EXPECT_NE(log.find("CurrencyCount1"), std::string::npos) << log;
    EXPECT_NE(log.find("InventoryItemsCount"), std::string::npos) << log;
}

}  // namespace
}  // namespace fw
