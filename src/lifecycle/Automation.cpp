/*
 * Turns one text command into one answer and describes the running game as JSON. Execute refuses
 * overlong lines and passes the rest to Run, which splits off the first word, checks its argument
 * and calls the game or the clock; answers starting with "error: " then go through OneLine. Words
 * that Run does not handle itself are offered to the lifecycle commands, then to the carry
 * commands. DescribeState gathers the hero, run and window data here and lets the other Describe
 * functions add their parts. Clicks act at once, while keys wait in the game until an advance runs
 * a frame.
 */
#include "lifecycle/Automation.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>

#include "lifecycle/SaveHooks.h"
#include "lifecycle/EncountersState.h"
#include "lifecycle/ItemsState.h"
#include "lifecycle/SettingsState.h"
#include "lifecycle/TimeState.h"

namespace fw {

namespace {

// In the order of Character::finalStats: DescribeState pairs the two by index, so these 13 names
// and its loop bound must change together.
const char* const kCharacteristics[] = {"Strength",      "Agility",     "Intellect",         "Attack_speed",
                                        "Disclosure",    "Hit_rating",  "Attack",            "Accuracy",
                                        "Armor_penetration", "Crit_chance", "Crit_strength", "Poisoning",
                                        "WoodBonus"};
// Indexed by the integer value of the spawner's location. The order must match that enum, and a
// new location without a name here would read past the end.
const char* const kLocations[] = {"Summer", "Winter", "Dark"};
const char* const kTargetTypes[] = {"Tree", "Chest", "Fortune", "Shop", "BlackSmith", "MidasHand", "Enchancer"};

// Collects label texts under `node`, keyed by node path. An inactive node ends the descent, so
// labels below it are left out even when they are active themselves. If two labels share a path,
// the one visited later wins.
void Labels(const Node& node, nlohmann::json& out) {
    if (!node.activeSelf()) return;
    if (const Label* l = node.labelIf()) out[node.Path()] = l->text();
    for (const Node* c : node.children()) Labels(*c, out);
}

// The carriage return is dropped only at the back, so a line from a file with CRLF endings still
// matches its command. The result points into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A plain decimal number, as from_chars reads one: an optional minus, digits with an optional
// point and exponent; no plus sign, no space, no hexadecimal. Read with strtod, because not every
// standard library the game builds with reads floating point with from_chars.
bool ParseDouble(std::string_view text, double& value) {
    std::string_view body = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    // On its own strtod would also take leading spaces, a plus sign, "inf" and "nan". A lone "."
    // passes this test but fails at the end, because strtod consumes none of it.
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
    // strtod stops at a terminating zero byte, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would refuse a good number.
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // The whole text must be consumed: for "1.5s" strtod stops after three of four characters, so
    // it is refused. "1e999" is refused through errno.
    return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(value);
}

constexpr std::int64_t kLongestClockStep = INT32_MAX;

// Digits only: no sign, no space; false when empty or past the range of `value`.
bool ParseCount(std::string_view text, std::int64_t& value) {
    // from_chars reads a minus sign for a signed type, so the first character is checked here.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// An answer is one line of printable text: control bytes and bytes that are not UTF-8, which an
// error may echo from its command, are written as \xNN.
std::string OneLine(std::string text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        // The lead byte gives the length. Zero marks a byte that cannot start a character: a
        // continuation byte (0x80 to 0xBF) or 0xF8 and above.
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // Tested before the loop below, which would otherwise read past the end when the text
        // stops inside a character.
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) valid = (p[i + k] & 0xC0) == 0x80;
        if (valid && len > 1) {
            // Overlong forms, surrogates and points past U+10FFFF are not UTF-8 either.
            unsigned cp = c & (0x7F >> len);
            // Each continuation byte adds six bits. For C3 A9 the lead byte leaves 3, and 3 * 64 +
            // 41 = 233, which is U+00E9.
            for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
            // The smallest code point that needs each length, indexed by `len`. C0 80 decodes to
            // 0, below 0x80, and is refused as overlong.
            const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= least[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (valid && len == 1 && (c < 0x20 || c == 0x7F)) valid = false;
        if (!valid) {
            static const char* const hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            // Only one byte is given up and the next is examined afresh, so E2 28 A1 becomes
            // \xe2(\xa1 and the readable bracket survives.
            ++i;
            continue;
        }
        out.append(text, i, len);
        i += len;
    }
    return out;
}

}  // namespace

nlohmann::json DescribeButtons(const WindowStack& windows) {
    // Made an array up front, so that no buttons gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const Node* b : windows.Buttons()) list.push_back({{"path", b->Path()}, {"label", WindowStack::Caption(*b)}});
    return list;
}

nlohmann::json DescribeAds(const Game& game) {
    using U = RewardedVideos::AdsUnit;
    return {{"npcLoaded", game.ads->AdsLoaded(U::Npc)},
            {"energyLoaded", game.ads->AdsLoaded(U::Energy)},
            {"videoShown", game.adsService->showing()}};
}

// Call it only after the Game constructor has finished: run, ads, notifications, welcomeBack and
// encounters are dereferenced here or in the helpers.
nlohmann::json DescribeState(const Game& game) {
    const Character& h = game.character;
    nlohmann::json state;
    state["hero"] = {{"level", h.Level},           {"exp", h.Exp},
                     {"expRequire", h.ExpRequire()}, {"killedTrees", h.killedTrees},
                     {"maxEnergy", h.MaxEnergy()}};
    state["currencies"] = {{"energy", h.currencies[0]}, {"gems", h.currencies[1]}, {"wood", h.currencies[2]}};
    for (std::size_t i = 0; i < 13; ++i) state["characteristics"][kCharacteristics[i]] = h.finalStats[i];

    const Player& p = *game.run->player;
    const ObjectSpawner& s = *game.run->spawner;
    state["location"] = kLocations[static_cast<int>(s.location)];
    state["player"] = {{"x", p.node.position().x},
                       {"running", p.moveSpeed > 0},
                       {"targetAchieved", p.targetAchieved},
                       {"attackCooldown", p.attackIsCooldown},
                       {"swings", p.swings}};
    state["targets"] = nlohmann::json::array();
    for (const Target* t : s.activeTargets) {
        nlohmann::json target = {{"type", kTargetTypes[static_cast<int>(t->targetType)]},
                                 {"x", t->node.position().x}};
        // Only a target with a tree has a level and hit points; the others report just type and x.
        if (t->tree)
            target.update({{"level", t->tree->level}, {"hp", t->tree->curHp}, {"maxHp", t->tree->maxHp},
                           {"dead", t->tree->isDead}});
        state["targets"].push_back(target);
    }
    state["windows"] = nlohmann::json::array();
    for (const Node* w : game.scene.canvas().children()) {
        if (!w->activeSelf()) continue;
        nlohmann::json labels = nlohmann::json::object();
        Labels(*w, labels);
        state["windows"].push_back({{"path", w->Path()}, {"labels", labels}});
    }
    state["notifications"] = {{"notEnough", game.notEnoughShown},
                              {"levelUp", game.levelUpsShown},
                              {"drops", game.dropsShown},
                              {"inventoryFull", game.inventoryFullShown}};
    // Merges into the object assigned just above, so it must come after it. A key present in both
    // takes the value from Describe.
    state["notifications"].update(game.notifications->Describe());
    state["ads"] = DescribeAds(game);
    DescribeItemsState(game, state);
    state["time"] = DescribeTime(game.managerTime);
    state["save"] = DescribeSave(game);
    state["language"] = game.managerTranslation.currentLanguage().code;
    state["welcomeBack"] = game.welcomeBack->Describe();
    DescribeEncounters(game, state);
    state["inventoryWindow"] = DescribeInventoryWindow(game);
    DescribeSettingsState(game, state);
    DescribePresentation(game, state);
    return state;
}

// The length is measured before trimming: 65536 bytes pass, 65537 do not. The quote may cut a
// character in two at byte 80; OneLine then writes its bytes as \xNN.
std::string Automation::Execute(std::string_view line) {
    if (line.size() > kMaxCommandBytes)
        return OneLine("error: a command line holds at most " + std::to_string(kMaxCommandBytes) +
                       " bytes (64 KiB); this longer one was not run; it begins '" +
                       std::string(line.substr(0, kQuotedBytes)) + "'");
    std::string answer = Run(line);
    // rfind from position 0 tests the prefix only. JSON answers need no cleaning, since dump()
    // without an indent stays on one line and escapes control characters inside strings.
    return answer.rfind("error: ", 0) == 0 ? OneLine(std::move(answer)) : answer;
}

std::string Automation::Run(std::string_view line) {
    line = Trim(line);
    // Only a space ends the word: a tab right after "click" stays part of it, and the command is
    // then unknown. Without a space the whole line is the word.
    auto space = line.find(' ');
    std::string_view word = line.substr(0, space);
    std::string_view arg = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
    auto needsArg = [&](const char* what) -> std::string {
        return "error: '" + std::string(word) + "' needs " + what;
    };

    if (word == "click") {
        if (arg.empty()) return needsArg("a node path, e.g. click Canvas/HUD/AttackButton");
        // Click answers only true or false, so the node is looked up again to tell a covered
        // button from one that is absent or hidden.
        if (!game_.Click(arg)) {
            const Node* node = game_.scene.Find(arg);
            if (node && node->buttonIf() && node->activeInHierarchy())
                return "error: a modal window covers " + std::string(arg);
            return "error: no shown button at " + std::string(arg);
        }
        return "ok";
    }
    if (word == "key") {
        if (arg.empty()) return needsArg("a key name: space, 0 to 9, escape or return");
        if (!Game::IsKnownKey(arg)) return "error: unknown key '" + std::string(arg) + "'";
        // The key is only queued. It acts in the next frame, so a script must advance before it
        // can see the effect.
        game_.KeyDown(arg);
        return "ok";
    }
    if (word == "advance") {
        double seconds = 0;
        if (!ParseDouble(arg, seconds) || seconds <= 0 || seconds > 86400)
            return needsArg("a number of seconds above 0 and at most 86400");
        // A step shorter than a sixtieth of a second can answer "ok" without running a frame; the
        // game carries the remainder into the next advance.
        game_.Advance(seconds);
        return "ok";
    }
    if (word == "clock") {
        // Forward only, by a step of 0 to kLongestClockStep, and never past the latest time.
        std::int64_t seconds = 0;
        // "+0" is accepted and leaves the time as it is; a bare "+" is refused by the size test.
        if (arg.size() < 2 || arg[0] != '+' || !ParseCount(arg.substr(1), seconds) || seconds > kLongestClockStep)
            return needsArg(("+SECONDS, a whole number of seconds from 0 to " + std::to_string(kLongestClockStep) +
                             " to move the device clock forward")
                                .c_str());
        const std::int64_t now = clock_.NowUtcSeconds();
        // Compared by subtraction, so the sum is formed only once it is known to stay within the
        // limit.
        if (seconds > kLatestClockSeconds - now) return "error: the device clock cannot go past 9999-12-31 23:59:59 UTC";
        clock_.Set(now + seconds);
        return "ok";
    }
    if (word == "state") {
        if (!arg.empty()) return "error: 'state' takes no argument";
        return DescribeState(game_).dump();
    }
    if (word == "buttons") {
        if (!arg.empty()) return "error: 'buttons' takes no argument";
        return DescribeButtons(game_.windows).dump();
    }
    if (word == "screenshot") {
        if (arg.empty()) return needsArg("a file name for the PNG");
        std::string error;
        // `error` stays empty when no callback was given, which selects the general message.
        if (!screenshot_ || !screenshot_(std::string(arg), error)) return "error: " + (error.empty() ? "screenshots are not available" : error);
        return "ok";
    }
    if (word == "quit") {
        if (!arg.empty()) return "error: 'quit' takes no argument";
        // Only raises a flag: whoever feeds the lines must check quitRequested after each one.
        quit_ = true;
        return "ok";
    }
    // An empty result means the word is not theirs and the search goes on. The words above take
    // precedence, and an empty line also passes through both calls before it is reported.
    if (auto answer = ExecuteLifecycleCommand(game_, word, arg)) return *answer;
    if (auto answer = ExecuteCarryCommand(game_, word, arg)) return *answer;
    if (word.empty()) return "error: empty command";
    return "error: unknown command '" + std::string(word) + "' (click, key, advance, clock, state, screenshot, quit)";
}

}  // namespace fw
