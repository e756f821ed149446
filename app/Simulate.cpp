// fellwood --simulate: a week of play on the real rules, written as CSV and drawn by gnuplot.
#include "Simulate.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "lifecycle/Simulation.h"
#include "platform/TextResources.h"

namespace fs = std::filesystem;

namespace fw {

namespace {

// A gnuplot string in single quotes, where a quote is written twice.
std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string()) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Three panels, one above the other, in one PNG, read from a CSV's columns by name.
std::string Panels(const fs::path& png, const std::string& title, const std::string& xLabel) {
    return "set datafile separator ','\n"
           "set datafile columnheaders\n"
           "set terminal pngcairo size 1200,1500 font 'DejaVu Sans,12'\n"
           "set output " + Quoted(png) + "\n"
           "set multiplot layout 3,1 title " + Quoted(title) + " font ',15'\n"
           "set grid\n"
           "set key left top\n"
           "set xlabel '" + xLabel + "'\n";
}

// Level, taps per tree and wood held against days, one panel each, read from the CSV's columns by name.
std::string PlotScript(const fs::path& csv, const fs::path& png, const std::string& title) {
    return Panels(png, title, "days") +
           "set ylabel 'hero level'\n"
           "plot " + Quoted(csv) + " using 'days':'level' with linespoints lw 2 pt 7 ps 0.7 lc rgb '#2e7d32' title 'level at the end of a session'\n"
           "set ylabel 'taps per tree'\n"
           "set yrange [0:*]\n"
           "set y2tics\n"
           "plot " + Quoted(csv) + " using 'days':'taps_per_tree' with linespoints lw 2 pt 7 ps 0.7 lc rgb '#c62828' title 'taps per felled tree in the session', "
           "'' using 'days':'tree_level' axes x1y2 with lines lw 1 dt 2 lc rgb '#555555' title 'tree level (right)'\n"
           "set ylabel 'wood'\n"
           "set autoscale y\n"
           "plot " + Quoted(csv) + " using 'days':'wood' with linespoints lw 2 pt 7 ps 0.7 lc rgb '#8d6e63' title 'wood held', "
           "'' using 'days':'trees_felled' axes x1y2 with impulses lw 3 lc rgb '#90caf9' title 'trees felled in the session (right)'\n"
           "unset multiplot\n";
}

// Every ten seconds of play against minutes played: level and energy, gems held and earned, trees
// felled in the last minute (with the rests for energy shaded).
std::string TimelineScript(const fs::path& csv, const fs::path& png, const std::string& title) {
    return Panels(png, title, "minutes played") +
           "set ylabel 'level, energy'\n"
           "plot " + Quoted(csv) + " using 'played_minutes':'level' with lines lw 2 lc rgb '#2e7d32' title 'level', "
           "'' using 'played_minutes':'energy' with lines lw 2 lc rgb '#f9a825' title 'energy'\n"
           "set ylabel 'gems'\n"
           "plot " + Quoted(csv) + " using 'played_minutes':'gems' with lines lw 2 lc rgb '#6a1b9a' title 'gems held', "
           "'' using 'played_minutes':'gems_earned' with lines lw 1 dt 2 lc rgb '#ab47bc' title 'gems earned so far'\n"
           "set ylabel 'trees per minute'\n"
           "set yrange [0:*]\n"
           "plot " + Quoted(csv) + " using 'played_minutes':'trees_per_minute' with lines lw 2 lc rgb '#c62828' title 'trees felled in the last minute', "
           "'' using 'played_minutes':(column('waiting') * 2) with impulses lw 1 lc rgb '#90caf9' title 'resting for energy'\n"
           "unset multiplot\n";
}

bool Plot(const fs::path& png, const std::string& script, std::string& error) {
    std::error_code ec;
    fs::remove(png, ec);
    FILE* gnuplot = popen("gnuplot 1>&2", "w");
    if (!gnuplot) {
        error = "cannot start gnuplot";
        return false;
    }
    std::fwrite(script.data(), 1, script.size(), gnuplot);
    const int status = pclose(gnuplot);
    if (status != 0 || !fs::exists(png)) {
        error = status == 127 * 256 || status == -1 ? "gnuplot is not installed (Debian: apt-get install gnuplot-nox)"
                                                    : "gnuplot could not draw " + png.string();
        return false;
    }
    return true;
}

// A bar on standard error that moves with each session played; a line a session when standard
// error is a file or a pipe, so logs and scripts read it line by line.
void ShowProgress(int done, int total) {
    constexpr int kWidth = 30;
    static const bool terminal = isatty(STDERR_FILENO) != 0;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, terminal ? "\r[%s%s] %d/%d sessions" : "[%s%s] %d/%d sessions\n", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total);
    if (terminal && done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

int RunSimulation(const Options& options, const SceneData& scene, const fs::path& data) {
    SimulationOptions sim;
    sim.days = *options.simulateDays;
    sim.sessionsPerDay = options.sessionsPerDay.value_or(sim.sessionsPerDay);
    sim.sessionMinutes = options.sessionMinutes.value_or(sim.sessionMinutes);
    if (options.strategy) sim.strategy = FindStrategy(*options.strategy);
    sim.seed = options.seed.value_or(sim.seed);
    const fs::path out = options.out.value_or(".");

    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec || !fs::is_directory(out)) {
        std::fprintf(stderr, "fellwood: --out %s is not a folder that can be written to\n", out.string().c_str());
        return 1;
    }

    FileTextResources files(data);
    ResourceTextFiles resources(files);
    Simulation simulation(scene, resources, sim);
    const auto start = std::chrono::steady_clock::now();
    const std::string csv = simulation.Run(ShowProgress);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const fs::path csvFile = out / "week.csv";
    {
        // Written whole beside it and renamed into place: a full disk leaves no half table, and
        // the week of an earlier run stays as it was.
        const fs::path partial = out / ".week.csv.partial";
        bool written = false;
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file << csv;
            file.close();
            written = static_cast<bool>(file);
        }
        if (written) fs::rename(partial, csvFile, ec);
        if (!written || ec) {
            fs::remove(partial, ec);
            std::fprintf(stderr, "fellwood: cannot write %s\n", csvFile.string().c_str());
            return 1;
        }
    }
    const fs::path timelineFile = out / "timeline.csv";
    {
        std::ofstream file(timelineFile, std::ios::binary | std::ios::trunc);
        file << simulation.Timeline();
        if (!file.flush()) {
            std::fprintf(stderr, "fellwood: cannot write %s\n", timelineFile.string().c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "fellwood: %d days, %d sessions, %.0f s of play in %.1f s (%.0f times real time)\n",
                 sim.days, simulation.totalSessions(), simulation.playedSeconds(), wall,
                 wall > 0 ? simulation.playedSeconds() / wall : 0.0);

    const std::string title = std::string("Fellwood, ") + sim.strategy->name + " player: " +
                              std::to_string(sim.sessionsPerDay) + " sessions of " +
                              std::to_string(sim.sessionMinutes) + " min a day, seed " + std::to_string(sim.seed);
    std::string error;
    if (!Plot(out / "week.png", PlotScript(csvFile, out / "week.png", title), error) ||
        !Plot(out / "timeline.png", TimelineScript(timelineFile, out / "timeline.png", title), error)) {
        std::fprintf(stderr, "fellwood: %s wrote, but no plot: %s\n", csvFile.string().c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "fellwood: wrote %s, %s, %s and %s\n", csvFile.string().c_str(),
                 timelineFile.string().c_str(), (out / "week.png").string().c_str(),
                 (out / "timeline.png").string().c_str());
    return 0;
}

}  // namespace fw
