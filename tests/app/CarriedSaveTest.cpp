/*
 * Drives the real game program through its command pipe to show that a game exported as one line
 * of text can replace another game. Each test works in a folder of its own that Folder empties
 * first, and talks to the game through Program, one answer line for a command. An import only
 * asks; the click on Replace makes the swap, and the game before it then lies beside the save
 * under a name that Kept finds. Bad lines and a write-protected folder must leave the running game
 * as it was, with no such file made.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/SaveLine.h"
#include "support/GameFixture.h"
#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Owner rights come back before the delete, because a run that broke off inside the
// write-protected test leaves a folder whose entries cannot be removed.
fs::path Folder(const std::string& name) {
    const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / name;
    if (fs::exists(dir)) fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Seed and clock are fixed, so runs differ only by the save file and the commands sent to them.
struct Program {
    explicit Program(const fs::path& save)
        : process({FELLWOOD_BINARY, "--headless", "--save", save.string(), "--seed", "5", "--clock", "1700000000",
                   "--data", test::TreesOnlyDataDir()},
                  {"SDL_AUDIODRIVER=dummy"}) {}
    // Without an answer the placeholder comes back. It equals no expected answer and is not JSON,
    // so Earned throws on it and the test fails.
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    // What the player has earned, without what only moves with time.
    nlohmann::json Earned() {
        const auto s = nlohmann::json::parse(Ask("state"));
        return {{"hero", s["hero"]}, {"wood", s["currencies"]["wood"]}, {"gems", s["currencies"]["gems"]},
                {"bag", s["bag"]}, {"location", s["location"]}};
    }
    // Swings the axe for a while: wood, experience, felled trees.
    void Play(int swings) {
        // A swing takes half a second of game time, so Play(40) moves the game on by 20 seconds.
        // The ASSERT leaves this method only; the calling test goes on.
        for (int i = 0; i < swings; ++i) {
            Ask("click Canvas/HUD/AttackButton");
            ASSERT_EQ(Ask("advance 0.5"), "ok");
        }
    }
    void Quit() {
        EXPECT_EQ(Ask("quit"), "ok");
        // The exit code is checked too: a game that answers "ok" and then fails on its way out
        // still fails the test, with its error output shown.
        EXPECT_EQ(process.Wait(), 0) << process.ReadAllErrors();
    }
    test::Subprocess process;
};

std::vector<fs::path> Kept(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".replaced-") != std::string::npos) kept.push_back(e.path());
    return kept;
}

TEST(CarriedSave, AnExportedGameImportedReplacesTheGameAndTheGameBeforeIsKept) {
    const fs::path dir = Folder("carried");
    const fs::path save = dir / "save.db";
    const fs::path line = dir / "line.txt";
    // What the player had at the export and at the import. The swap must turn the second into the
    // first.
    nlohmann::json exported, later;
    {
        Program game(save);
        game.Play(40);
        exported = game.Earned();
        ASSERT_EQ(game.Ask("export " + line.string()), "ok");
        game.Play(120);
        later = game.Earned();
        ASSERT_NE(later, exported) << "the game must have moved on for the test to show anything";

        ASSERT_EQ(game.Ask("import " + line.string()), "ok");
        // Asked, not yet done.
        EXPECT_EQ(game.Earned(), later);
        ASSERT_EQ(game.Ask("click Canvas/SaveCarry/Board/Replace"), "ok");
        EXPECT_EQ(game.Earned(), exported);
        // The new game runs on: it plays, saves and quits like any other.
        EXPECT_EQ(game.Ask("advance 1"), "ok");
        game.Quit();
    }
    // The scope above has closed the game, so the exported line and the save are read after the
    // program has ended.
    std::ifstream in(line);
    std::string text;
    std::getline(in, text);
    // rfind with position 0 can match only at the start, so 0 means that the text begins with this
    // prefix.
    EXPECT_EQ(text.rfind("fellwood-save.1.", 0), 0u) << text;
    EXPECT_LT(text.size(), 4000u) << "a whole game fits a chat message";

    // The replacement is the save now, and the game before lies beside it, whole.
    const auto kept = Kept(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("save.db.replaced-", 0), 0u) << kept[0];
    {
        Program again(save);
        EXPECT_EQ(again.Earned()["hero"]["level"], exported["hero"]["level"]);
        EXPECT_EQ(again.Earned()["wood"], exported["wood"]);
        again.Quit();
    }
    // The kept game is opened through a copy, so what this run saves goes to before.db and not
    // into the kept file.
    fs::copy_file(kept[0], dir / "before.db");
    Program before(dir / "before.db");
    EXPECT_EQ(before.Earned()["wood"], later["wood"]);
    before.Quit();
    fs::remove_all(dir);
}

TEST(CarriedSave, AnImportThatIsNotAGoodLineIsRefusedAndChangesNothing) {
    const fs::path dir = Folder("carried-bad");
    const fs::path save = dir / "save.db";
    Program game(save);
    ASSERT_EQ(game.Ask("advance 30"), "ok");
    ASSERT_EQ(game.Ask("export " + (dir / "good.txt").string()), "ok");
    std::string good;
    std::getline(std::ifstream(dir / "good.txt"), good);
    std::string flipped = good;
    // The replacement always differs from the character it overwrites: an 'A' becomes 'B',
    // anything else becomes 'A'. The length stays the same, so only the content is damaged.
    flipped[good.size() - 12] = flipped[good.size() - 12] == 'A' ? 'B' : 'A';
    // The temporary stream closes at the end of its statement, so the whole text is on disk before
    // the path is handed to an import.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const struct {
        std::string file;
        const char* reason;
    } kCases[] = {
        {(dir / "missing.txt").string(), "not a file"},
        {dir.string(), "not a file"},
        {write("empty.txt", ""), "no text"},
        {write("flipped.txt", flipped), ""},
        {write("cut.txt", good.substr(0, good.size() / 2)), ""},
        {write("newer.txt", SaveLine::Pack("Initialized=1\nCharacterLevel=9\n", SaveLine::kVersion + 1)), "later version"},
        {write("huge.txt", std::string(SaveLine::kMaxBytes * 2, 'A')), "1 MiB"},
        {write("mail.txt", "Dear player,\nhere is my save.\n"), "does not begin"},
    };
    // The whole state is compared as text. That works because no advance is sent between the
    // imports, so game time stands still.
    const std::string before = game.Ask("state");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string answer = game.Ask("import " + c.file);
        EXPECT_EQ(answer.rfind("error: import ", 0), 0u) << answer;
        EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
        EXPECT_NE(answer.find("nothing was changed"), std::string::npos) << answer;
        EXPECT_EQ(game.Ask("state"), before);
    }
    // An export into a folder that does not exist must answer an error too.
    EXPECT_EQ(game.Ask("export " + (dir / "no-such-folder" / "x.txt").string()).rfind("error: export ", 0), 0u);
    game.Quit();
    EXPECT_TRUE(Kept(dir).empty());
    fs::remove_all(dir);
}

// A save that cannot be written cannot take a pasted game: Replace says so, and the game plays on.
TEST(CarriedSave, AWriteProtectedSaveKeepsItsGame) {
    const fs::path dir = Folder("carried-protected");
    const fs::path save = dir / "save.db";
    {
        Program first(save);
        ASSERT_EQ(first.Ask("advance 30"), "ok");
        ASSERT_EQ(first.Ask("export " + (dir / "good.txt").string()), "ok");
        first.Quit();
    }
    {
        // The second game is played in the same folder while it can still be written, and gives a
        // line that differs from the protected game.
        Program other(dir / "other.db");
        other.Play(40);
        ASSERT_EQ(other.Ask("export " + (dir / "other.txt").string()), "ok");
        other.Quit();
    }
    // Read and search rights remain, so the save and the line can be opened, but no file can be
    // made or renamed in the folder.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    Program game(save);
    const nlohmann::json before = game.Earned();
    ASSERT_EQ(game.Ask("import " + (dir / "other.txt").string()), "ok");
    // The click itself is answered "ok", since the button was there to press. The failure shows in
    // the state, which is why the message is looked for there.
    ASSERT_EQ(game.Ask("click Canvas/SaveCarry/Board/Replace"), "ok");
    EXPECT_EQ(game.Earned(), before);
    const auto state = nlohmann::json::parse(game.Ask("state"));
    EXPECT_NE(state.dump().find("The game could not be replaced."), std::string::npos);
    game.Quit();
    // The rights must be back before remove_all, which needs to write to the folder. The game has
    // quit by then, so it ran under protection to its end.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(Kept(dir).empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw
