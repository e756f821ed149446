#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// The command line, checked: a bad argument stops with a message naming it.
struct Options {
    bool headless = false;
    bool automation = false;  // a window that also takes automation commands on standard input
    bool mute = false;
    bool developer = false;
    bool firstFrameOnly = false;
    bool noAds = false;  // every video fails to load, so no offer is paid for with one  // print the start-up time and quit after the first frame
    std::optional<std::string> save;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> clock;
    std::optional<int> language;  // an interface language id, in place of the system's
    std::string data;
    // --simulate DAYS and its companions: a week of play on the real rules, written as CSV and plot.
    std::optional<int> simulateDays;
    std::optional<int> sessionsPerDay;
    std::optional<int> sessionMinutes;
    std::optional<std::string> strategy;
    std::optional<std::string> out;
};

// Returns the options, or an error message in `error` (and nullopt). "--help" gives the usage in
// `error` with `help` set.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error, bool& help);
extern const char* const kUsage;

}  // namespace fw
