/*
 * Carries a whole game out and in as one line of text, through the clipboard or a file. Outgoing
 * text is written from the state's current records. Incoming text goes through `Offer`, which
 * parses it, starts a second game on the parsed store and asks the player; the answer leaves that
 * game's records in `replacement` for the program to take. A refusal at either step is logged and
 * returned as text, and the running game's own state is not written along the way.
 */
#include "lifecycle/SaveCarrier.h"

#include "lifecycle/Game.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <filesystem>

namespace fw {

namespace {
using L = InterfaceTexts::Line;

// `NotASave` is the general answer, and `None` shares it. Without a default case, a compiler can
// warn when a new problem has no line.
L LineOf(SaveLine::Problem problem) {
    switch (problem) {
        case SaveLine::Problem::Empty: return L::NothingToPaste;
        case SaveLine::Problem::TooLong: return L::SaveLineTooLong;
        case SaveLine::Problem::Newer: return L::SaveLineNewer;
        case SaveLine::Problem::Damaged: return L::SaveLineDamaged;
        case SaveLine::Problem::NotASave:
        case SaveLine::Problem::None: break;
    }
    return L::NotASave;
}
}  // namespace

// `ownClipboard_` is constructed after `clipboard`, which is fine because only its address is
// taken here.
SaveCarrier::SaveCarrier(Game& game)
    : clipboard(&ownClipboard_),
      window(std::make_unique<SaveCarryWindow>(game.scene, game.sprites, game.windows)),
      game_(game) {
    window->onButtonSound = [&game] { game.audio.PlayClose(); };
}

std::string SaveCarrier::Line() const { return SaveLine::Write(game_.state->Records()); }

// A clipboard that refuses the text still gets an answer: the same window, with the failure line
// in place of the success line.
void SaveCarrier::Copy() {
    const InterfaceTexts& t = game_.texts;
    const bool copied = clipboard->SetText(Line());
    window->ShowMessage(t.Text(L::CopySave), {t.Text(copied ? L::SaveCopied : L::CopyFailed)}, t.Text(InterfaceTexts::kOk));
}

// No text at all is answered here; an empty string goes on to `Offer` and is judged by the parser.
void SaveCarrier::Paste() {
    const std::optional<std::string> text = clipboard->GetText();
    if (!text) {
        Refuse(game_.texts.Text(L::NothingToPaste));
        return;
    }
    Offer(*text, true);
}

void SaveCarrier::Refuse(const std::string& line) {
    const InterfaceTexts& t = game_.texts;
    window->ShowMessage(t.Text(L::PasteSave), {line, t.Text(L::NothingChanged)}, t.Text(InterfaceTexts::kOk));
}

std::string SaveCarrier::Offer(std::string_view text, bool showRefusal) {
    SaveLine::Read read = SaveLine::Parse(text);
    // The pasted game, started aside on the line's records: the same loader, the same checks, and
    // its own log lines for every value it skips or brings into range.
    std::unique_ptr<Game> pasted;
    if (read.problem == SaveLine::Problem::None) {
        SeededRandom random(0);
        SilentSoundPlayer silent;
        // Clock, log, resources and system language are shared with the running game. The store is
        // the line's own, so whatever the pasted game saves stays out of this game's store, and
        // its sounds are silent.
        const Platform& p = game_.platform;
        pasted = std::make_unique<Game>(game_.sceneData,
                                        Platform{random, p.clock, *read.store, silent, p.log, p.resources, p.systemLanguage});
        // Checked before `Start`, which would otherwise take the records for a first launch and
        // set up a new game to offer.
        if (!pasted->state->FirstInited()) {
            read.problem = SaveLine::Problem::NotASave;
            read.detail = "it holds no game (no start marker and hero record)";
        } else {
            pasted->Start();
            const InterfaceTexts& t = game_.texts;
            // Each game by its level and the forest it stands in, in this game's language.
            auto where = [&t](L line, const Game& g) {
                // Location names are consecutive lines from `LocationSummer`: id 0 gives that
                // line, id 2 the second one after it.
                return t.Format(line, "n", std::to_string(g.character.Level)) + ", " +
                       t.Text(static_cast<int>(L::LocationSummer) + g.run->spawner->currentLocationId);
            };
            // An answer to an earlier question is dropped before the new one is asked. A refused
            // line never gets here and leaves `replacement` alone.
            replacement.reset();
            // Taken after `Start`, so these are the values as loaded, not as pasted. The button's
            // callback shares ownership because the pasted game is gone once this function
            // returns.
            auto records = std::make_shared<SaveLine::Records>(pasted->state->Records());
            window->ShowQuestion(t.Text(L::PasteSave),
                                 {where(L::PastedGameLevel, *pasted), where(L::ThisGameLevel, game_), t.Text(L::KeptAsBackup)},
                                 t.Text(L::Replace), t.Text(L::Cancel), [this, records] { replacement = *records; });
            return {};
        }
    }
    // Reached both when parsing failed and when the records held no game. Callers read a non-empty
    // result as a refusal.
    game_.platform.log.Log("pasted save refused: " + read.detail);
    if (showRefusal) Refuse(game_.texts.Text(LineOf(read.problem)));
    return read.detail;
}

// The reason goes to the log; the player sees a general line in the game's language.
void SaveCarrier::ShowReplaceFailed(const std::string& why) {
    game_.platform.log.Log("the pasted save could not replace the game: " + why);
    Refuse(game_.texts.Text(L::ReplaceFailed));
}

std::optional<std::string> ExecuteCarryCommand(Game& game, std::string_view word, std::string_view arg) {
    namespace fs = std::filesystem;
    if (word != "export" && word != "import") return std::nullopt;
    if (arg.empty()) return "error: '" + std::string(word) + "' needs a file name";
    const fs::path file{std::string(arg)};
    std::error_code ec;
    if (word == "export") {
        // Beside and renamed into place, so a failed write never leaves half a line.
        fs::path part = file;
        // Appended to the whole name: save.txt is written as save.txt.part, in the same folder.
        part += ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out << game.saveCarrier->Line() << '\n';
            // Closed before the test, so that an error in flushing the last bytes is seen as well.
            out.close();
            if (!out) {
                fs::remove(part, ec);
                return "error: export " + file.string() + ": cannot be written";
            }
        }
        fs::rename(part, file, ec);
        if (ec) {
            fs::remove(part, ec);
            return "error: export " + file.string() + ": " + ec.message();
        }
        return "ok";
    }
    const std::string unchanged = "; nothing was changed";
    if (!fs::is_regular_file(file, ec)) return "error: import " + file.string() + ": not a file that can be read" + unchanged;
    std::ifstream in(file, std::ios::binary);
    // One byte past the limit is enough to know the file is too long; the rest is never read.
    std::string text(SaveLine::kMaxBytes + 1, '\0');
    // A file shorter than the buffer ends the read with the fail bit set, which is normal here;
    // `bad` alone marks a real read error. `gcount` then cuts the buffer to what arrived, so 120
    // bytes give a text of 120.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return "error: import " + file.string() + ": cannot be read" + unchanged;
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The refusal goes back as the command's answer, so no window is opened for it.
    const std::string refused = game.saveCarrier->Offer(text, false);
    if (!refused.empty()) return "error: import " + file.string() + ": " + refused + unchanged;
    return "ok";
}

}  // namespace fw
