#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "lifecycle/Automation.h"
#include "support/JsonFieldPaths.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

using test::FieldPaths;

namespace fs = std::filesystem;

// What docs/automation.md names, read the way the page says it is written: the first column of
// each table holds commands, node paths or state fields (by its heading), and node paths in
// backticks may stand anywhere in the text.
struct Reference {
    std::set<std::string> commands, nodes, fields;
};

struct Token {
    std::string text;
    std::string before;  // the text between the previous token and this one
};

std::vector<Token> Backticked(const std::string& text) {
    std::vector<Token> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find('`', from);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        out.push_back({text.substr(open + 1, close - open - 1), text.substr(from, open - from)});
        from = close + 1;
    }
    return out;
}

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

bool IsRoot(const std::string& t) {
    return t.rfind("Canvas/", 0) == 0 || t.rfind("World/", 0) == 0 || t.rfind("I/", 0) == 0 || t == "Canvas" ||
           t == "World";
}

std::string Rooted(const std::string& t) { return t.rfind("I/", 0) == 0 ? "Canvas/Inventory" + t.substr(1) : t; }

// "Bag14" -> {"Bag", 14}; false when it does not end in digits.
bool SplitNumber(const std::string& name, std::string& stem, int& number) {
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    if (i == name.size()) return false;
    stem = name.substr(0, i);
    number = std::stoi(name.substr(i));
    return true;
}

// A run of tokens: full paths, siblings of the last full path (bare or after ".../"), and ranges
// "A0 ... A8" or "A0..A2". With `rootsOnly` (running text) bare names count only as range ends.
void ExpandPaths(const std::vector<Token>& tokens, bool rootsOnly, std::set<std::string>& out) {
    static const std::regex kName("[A-Za-z_][A-Za-z0-9_/]*");
    std::string parent, last;
    for (const Token& t : tokens) {
        const std::string between = Trim(t.before);
        std::string path;
        if (IsRoot(t.text)) {
            path = Rooted(t.text);
        } else if (t.text.rfind(".../", 0) == 0 && !parent.empty()) {
            path = parent + t.text.substr(3);
        } else if (std::regex_match(t.text, kName) && !parent.empty() && (!rootsOnly || between == "..." || between == "..")) {
            path = parent + "/" + t.text;
        } else {
            parent.clear();  // a word that is no name ends the run
            continue;
        }
        std::string stemA, stemB;
        int a = 0, b = 0;
        if ((between == "..." || between == "..") && !last.empty() && SplitNumber(last, stemA, a) &&
            SplitNumber(path, stemB, b) && stemA == stemB) {
            for (int k = a + 1; k < b; ++k) out.insert(stemA + std::to_string(k));
        }
        out.insert(path);
        last = path;
        if (IsRoot(t.text)) parent = path.substr(0, path.rfind('/'));
    }
}

Reference ReadReference(const fs::path& page) {
    std::ifstream in(page);
    EXPECT_TRUE(in) << page;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Reference ref;
    std::string kind;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("|", 0) != 0) {
            kind.clear();
            ExpandPaths(Backticked(line), true, ref.nodes);
            continue;
        }
        const std::string first = Trim(line.substr(1, line.find('|', 1) - 1));
        if (i + 1 < lines.size() && lines[i + 1].rfind("| ---", 0) == 0) {
            kind = first;  // the heading names what the first column holds
            continue;
        }
        if (line.rfind("| ---", 0) == 0) continue;
        const std::vector<Token> tokens = Backticked(first);
        ExpandPaths(Backticked(line.substr(line.find('|', 1) + 1)), true, ref.nodes);
        if (tokens.empty()) continue;
        if (kind == "command") {
            ref.commands.insert(tokens[0].text);
        } else if (kind == "node path" || kind == "window") {
            ExpandPaths(tokens, false, ref.nodes);
        } else if (kind == "field") {
            std::string previous;
            for (const Token& t : tokens) {
                std::string field = t.text;
                if (field[0] == '.' && !previous.empty()) field = previous.substr(0, previous.rfind('.')) + field;
                ref.fields.insert(field);
                previous = field;
            }
        }
    }
    return ref;
}

// A session that meets what the page describes: a few taps on the road, finds from the developer
// keys, the inventory and its small windows, settings, travel, a pause long enough to be welcomed
// back, focus changes and a screenshot.
const char* const kSession[] = {
    "advance 3", "click Canvas/HUD/AttackButton", "advance 1", "click Canvas/HUD/AttackButton", "advance 1",
    "key 3", "key 1", "key 4", "key space", "key space", "key 2", "advance 3", "buttons",
    "click Canvas/HUD/BagButton", "advance 0.5", "click Canvas/Inventory/LeftSide/BagBoard/ItemsPage/ItemList/Slot0",
    "advance 0.5", "state", "key escape", "advance 0.2", "click Canvas/Inventory/LeftSide/BagBoard/ResourcesButton",
    "click Canvas/Inventory/LeftSide/BagBoard/ResourcesPage/ResourceList/Resource4", "advance 0.5", "state",
    "key escape", "advance 0.2", "key escape", "advance 0.5", "click Canvas/HUD/SettingsButton", "advance 0.5",
    "state", "key escape", "advance 0.2", "click Canvas/HUD/LocationButton", "advance 0.5", "state", "key escape",
    "advance 0.5", "pause", "clock +3600", "resume", "advance 0.5", "state", "click Canvas/WelcomeBack/Dismiss",
    "focus lost", "focus gained", "screenshot shot.png", "export carried-save.txt", "import carried-save.txt",
    "state", "click Canvas/SaveCarry/Board/Cancel", "advance 2", "state", "quit"};

TEST(DocumentedSurface, EveryCommandNodePathAndStateFieldOfTheAutomationPageExists) {
    const Reference ref = ReadReference(fs::path(FELLWOOD_DATA_DIR).parent_path() / "docs/automation.md");
    // The reader must have found the page's tables, or the checks below prove nothing.
    ASSERT_GE(ref.commands.size(), 10u);
    ASSERT_GT(ref.nodes.size(), 150u);
    ASSERT_GT(ref.fields.size(), 120u);

    test::GameRig rig;
    Game& game = *rig.game;
    game.developerKeys = true;
    Automation automation(game, rig.clock, [](const std::string&, std::string&) { return true; });
    game.Start();

    std::set<std::string> acceptedWords, fields, nodes;
    auto lookForNodes = [&] {
        for (const std::string& path : ref.nodes)
            if (game.scene.Find(path)) nodes.insert(path);
    };
    for (const char* line : kSession) {
        const std::string answer = automation.Execute(line);
        const std::string command = line;
        const std::string word = command.substr(0, command.find(' '));
        EXPECT_EQ(answer.rfind("error: unknown command", 0), std::string::npos) << line;
        if (answer.rfind("error", 0) != 0) acceptedWords.insert(word);
        else ADD_FAILURE() << line << ": " << answer;
        if (word == "state") FieldPaths(nlohmann::json::parse(answer), "", fields);
        lookForNodes();
    }

    for (const std::string& command : ref.commands)
        EXPECT_TRUE(acceptedWords.count(command)) << "the page names the command '" << command << "'";
    for (const std::string& path : ref.nodes)
        EXPECT_TRUE(nodes.count(path)) << "the page names the node " << path << ", which the scene does not hold";
    for (const std::string& field : ref.fields)
        EXPECT_TRUE(fields.count(field)) << "the page names the state field " << field << ", which no state held";
}

// The reader itself, on the notations the page uses: a broken reader would pass any page.
TEST(DocumentedSurface, TheReaderExpandsRangesSiblingsAndRelativeFields) {
    const fs::path page = fs::temp_directory_path() / ("fellwood-doc-" + std::to_string(::getpid()) + ".md");
    std::ofstream(page) << "Text with `Canvas/A/Line0` ... `Line2` and `I/Tab1` but `notANode`.\n\n"
                           "| command | effect |\n| --- | --- |\n| `click` NODE | clicks |\n\n"
                           "| node path | button |\n| --- | --- |\n"
                           "| `Canvas/B/Board/Open0` ... `Open2`, `Close`, `.../Skip` | x `Canvas/C` |\n"
                           "| `Canvas/D/Slot0` ... | open-ended |\n\n"
                           "| field | meaning |\n| --- | --- |\n| `bag.items[].type`, `.tier` | x |\n| `location` | y |\n";
    const Reference ref = ReadReference(page);
    fs::remove(page);
    EXPECT_EQ(ref.commands, (std::set<std::string>{"click"}));
    EXPECT_EQ(ref.nodes, (std::set<std::string>{"Canvas/A/Line0", "Canvas/A/Line1", "Canvas/A/Line2",
                                                "Canvas/Inventory/Tab1", "Canvas/B/Board/Open0", "Canvas/B/Board/Open1",
                                                "Canvas/B/Board/Open2", "Canvas/B/Board/Close", "Canvas/B/Board/Skip",
                                                "Canvas/C", "Canvas/D/Slot0"}));
    EXPECT_EQ(ref.fields, (std::set<std::string>{"bag.items[].type", "bag.items[].tier", "location"}));
}

}  // namespace
}  // namespace fw
