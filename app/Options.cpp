/*
 * Turns the argument list into Options in two stages. One pass over the arguments checks each flag
 * and its value on its own, and the first mistake ends it with a message. Rules between flags are
 * checked after the pass, so the order in which flags are given does not matter to them.
 */
#include "Options.h"

#include <charconv>
#include <set>

#include "lifecycle/ScriptedPlayer.h"
#include "localization/Translations.h"
#include "platform/DeviceClock.h"

namespace fw {

// Shown for --help and after an unknown argument. The defaults of 3 sessions and 10 minutes named
// here are repeated in ParseOptions, so change both together.
const char* const kUsage =
    "usage: fellwood [--headless] [--automation] [--save PATH] [--seed N] [--clock UTC-SECONDS]\n"
    "                [--mute] [--dev] [--data DIR] [--first-frame] [--language CODE] [--no-ads]\n"
    "  --headless     no window: read commands on standard input (see docs/automation.md)\n"
    "  --automation   a real window that also reads those commands on standard input\n"
    "  --save PATH    the save file (default: the user's data folder)\n"
    "  --seed N       seed of the game's chance, for a repeatable run\n"
    "  --clock S      the device clock starts at S seconds since 1970 UTC and moves only by 'clock'\n"
    "  --mute         no sound\n"
    "  --dev          developer keys on the main screen\n"
    "  --data DIR     the data folder (scene.json, art/, sounds/, translations/)\n"
    "  --first-frame  print the time to the first shown frame and quit\n"
    "  --language CODE  start in that language: en ru es ja de no fr zh ko (nb is Norwegian too)\n"
    "  --no-ads       no videos: every video fails to load, so their offers stay unavailable\n"
    "  --simulate DAYS [--sessions-per-day N] [--session-minutes M] [--strategy NAME] [--out DIR]\n"
    "                 plays DAYS days headless with a scripted player (N sessions of M minutes a day,\n"
    "                 3 and 10 by default; NAME greedy, casual or newcomer) and writes DIR/week.csv,\n"
    "                 DIR/timeline.csv and DIR/week.png (DIR: the current folder by default); --seed fixes the run\n";

namespace {
// The whole text must be the number: "12x", " 12", "+12" and an empty text fail, as does a number
// too large for T. A minus sign is read only when T is signed, so "-1" fails for the seed but
// parses for the clock.
template <class T>
bool Number(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error, bool& help) {
    Options o;
    help = false;
    // Holds flags only. A value is consumed together with its flag and never reaches the check for
    // repeats, so two flags may carry the same value.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag given twice is more likely a slip than a wish for the last one to win.
        if (a.rfind("--", 0) == 0 && !given.insert(a).second) {
            error = a + " is given twice";
            return std::nullopt;
        }
        // Steps i onto the value, so the loop's own increment then moves past it. Whatever comes
        // next is taken, even if it looks like a flag: "--save --mute" saves to a file named
        // --mute. The pointer leads into args and is null, with the error already set, when
        // nothing follows.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Ends the parse at once, so arguments after it are not looked at, while a mistake before
        // it is reported in its place. The caller tells help from failure by the help flag, since
        // both return nullopt.
        if (a == "--help" || a == "-h") {
            help = true;
            error = kUsage;
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--automation") {
            o.automation = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--dev") {
            o.developer = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--first-frame") {
            o.firstFrameOnly = true;
        } else if (a == "--save") {
            const std::string* v = value("a file path");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--save needs a file path, not an empty string";
                return std::nullopt;
            }
            o.save = *v;
        } else if (a == "--data") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            // The data option is a plain string, not an optional, so an empty value would look the
            // same as a flag that was not given.
            if (v->empty()) {
                error = "--data needs a folder, not an empty string";
                return std::nullopt;
            }
            o.data = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number from 0 to 4294967295");
            std::uint32_t seed = 0;
            if (!v) return std::nullopt;
            if (!Number(*v, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--language") {
            const std::string* v = value("a language code: en ru es ja de no fr zh ko");
            if (!v) return std::nullopt;
            const int id = Translations::LanguageIdOfCode(*v);
            // A negative id marks a code that is not known; only a valid id is stored.
            if (id < 0) {
                error = "--language needs one of en ru es ja de no fr zh ko (or nb for Norwegian), not '" + *v + "'";
                return std::nullopt;
            }
            o.language = id;
        } else if (a == "--clock") {
            const std::string* v = value("seconds since 1970-01-01 00:00 UTC");
            std::int64_t clock = 0;
            if (!v) return std::nullopt;
            // The type is signed, so "-5" parses and has to be refused by range. The upper limit
            // is the device clock's own, and the message prints the same constant.
            if (!Number(*v, clock) || clock < 0 || clock > kLatestClockSeconds) {
                error = "--clock needs whole seconds since 1970-01-01 00:00 UTC (0 to " +
                        std::to_string(kLatestClockSeconds) + "), not '" + *v + "'";
                return std::nullopt;
            }
            o.clock = clock;
        } else if (a == "--simulate" || a == "--sessions-per-day" || a == "--session-minutes") {
            // Bounds: a year of days at most, sessions that fit in a day.
            const int max = a == "--simulate" ? 365 : a == "--sessions-per-day" ? 48 : 480;
            // One text serves both messages, for a missing value and for a wrong one, so the limit
            // they name is the one checked.
            const std::string what = "a whole number from 1 to " + std::to_string(max);
            const std::string* v = value(what.c_str());
            if (!v) return std::nullopt;
            int n = 0;
            if (!Number(*v, n) || n < 1 || n > max) {
                error = a + " needs " + what + ", not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--simulate" ? o.simulateDays : a == "--sessions-per-day" ? o.sessionsPerDay : o.sessionMinutes) = n;
        } else if (a == "--strategy") {
            const std::string* v = value("a strategy: greedy, casual or newcomer");
            if (!v) return std::nullopt;
            // The lookup only proves that the name is known; the name itself is what the options
            // keep.
            if (!FindStrategy(*v)) {
                error = "--strategy needs greedy, casual or newcomer, not '" + *v + "'";
                return std::nullopt;
            }
            o.strategy = *v;
        } else if (a == "--out") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--out needs a folder, not an empty string";
                return std::nullopt;
            }
            o.out = *v;
        } else {
            error = "unknown argument '" + a + "'\n" + kUsage;
            return std::nullopt;
        }
    }
    // These test whether a flag was given, not its number; a stored number is at least 1 in any
    // case.
    if (!o.simulateDays && (o.sessionsPerDay || o.sessionMinutes || o.strategy || o.out)) {
        error = "--sessions-per-day, --session-minutes, --strategy and --out go with --simulate DAYS";
        return std::nullopt;
    }
    if (o.simulateDays) {
        // Seed, data folder and the remaining flags may still go with a simulation.
        if (o.headless || o.automation || o.save || o.clock || o.firstFrameOnly) {
            error = "--simulate plays on its own: it takes no --headless, --automation, --save, --clock or --first-frame";
            return std::nullopt;
        }
        // Each limit alone is not enough: 48 sessions of 30 minutes make exactly 1440 and pass,
        // while 48 of 31 make 1488 and are refused. A flag left out counts with its default, so
        // 480 minutes alone means 3 times 480, which just fits.
        if (o.sessionsPerDay.value_or(3) * o.sessionMinutes.value_or(10) > 24 * 60) {
            error = "--sessions-per-day times --session-minutes must fit in a day (1440 minutes)";
            return std::nullopt;
        }
    }
    if (o.headless && o.automation) {
        error = "--headless and --automation exclude each other";
        return std::nullopt;
    }
    return o;
}

}  // namespace fw
