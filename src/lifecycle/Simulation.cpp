#include "lifecycle/Simulation.h"

#include <array>
#include <cstdio>
#include <numeric>


namespace fw {

namespace {
const char* const kLocationNames[] = {"Summer", "Winter", "Dark"};

// The developer's log is not read during a simulation; counting keeps a week's memory flat.
class CountingLog final : public DebugLog {
public:
    void Log(std::string_view) override { ++lines; }
    long long lines = 0;
};

void CountTiers(const std::vector<ItemPtr>& items, std::array<int, 6>& tiers) {
    for (const ItemPtr& item : items)
        if (item && item->tier >= 0 && item->tier < 6) ++tiers[static_cast<std::size_t>(item->tier)];
}
}  // namespace

struct Simulation::Rig {
    explicit Rig(std::uint32_t seed, std::int64_t start) : random(seed), clock(start) {}
    SeededRandom random;
    FakeClock clock;
    MemoryStore store;
    SilentSoundPlayer sound;
    CountingLog log;
    FixedSystemLanguage language;  // none given: English, whatever the machine speaks
};

Simulation::Simulation(const SceneData& data, const TextResources& resources, SimulationOptions options)
    : data_(data),
      resources_(resources),
      options_(options),
      rig_(std::make_unique<Rig>(options.seed, options.startClock)),
      player_(*options.strategy, data.ads.videoSeconds) {}

Simulation::~Simulation() = default;

std::string Simulation::CsvHeader() {
    return "day,session,days,played_seconds,level,exp,energy,wood,gems,killed_trees,tree_level,location,"
           "items_t1,items_t2,items_t3,items_t4,items_t5,items_t6,trees_felled,taps,taps_per_tree,"
           "location_switches,energy_regained,crafts_finished,attack,main_stat_points,skill_points,rank_ups,"
           "item_attack,gems_earned,full_bag_notices,energy_wait_seconds,first_wait,first_gem,starved_materials,"
           "amber_resin,swift_feather,moonstone,rank_up_resin,rank_up_feather,rank_up_moonstone";
}

std::string Simulation::CsvRow(int day, int session) const {
    const Game& g = *game_;
    const Character& h = g.character;
    int treeLevel = h.killedTrees;
    for (const Target* t : g.run->spawner->activeTargets)
        if (t->tree) {
            treeLevel = t->tree->level;
            break;
        }
    std::array<int, 6> tiers{};
    CountTiers(g.inventory.items, tiers);
    CountTiers({g.equipment.equipment.begin(), g.equipment.equipment.end()}, tiers);
    CountTiers(g.itemDestructor.items, tiers);
    const double days = static_cast<double>(rig_->clock.NowUtcSeconds() - options_.startClock) / 86400.0;
    const double tapsPerTree =
        player_.sessionTrees > 0 ? static_cast<double>(player_.sessionTaps) / player_.sessionTrees : 0.0;

    // What the worn items add to Attack: their own Attack and enchants, and their Strength's share.
    const auto& worn = g.equipment.itemBonusStats;
    const int strength = h.stat(Characteristic::Strength);
    const int itemAttack = worn[Index(Characteristic::Attack)] + strength / 4 -
                           (strength - worn[Index(Characteristic::Strength)]) / 4;
    const SessionMeasures& m = player_.measures;

    // The three rank-up materials: held in the bag, and still to be put into the next rank-up.
    std::array<int, 3> held{};
    std::array<int, 3> owed{};
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        held[i] = g.inventory.ResourceCount(r);
        owed[i] = h.mainStats.ResourceRequire[i] - h.mainStats.ResourceInvested[i];
    }

    char line[768];
    std::snprintf(line, sizeof line, "%d,%d,%.4f,%.0f,%d,%d,%d,%d,%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%.2f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.0f,%.0f,%.0f,%d,%d,%d,%d,%d,%d,%d", day,
                  session, days, playedSeconds_, h.Level, h.Exp, h.currency(Character::Currency::Energy),
                  h.currency(Character::Currency::Wood), h.currency(Character::Currency::Gems), h.killedTrees,
                  treeLevel, kLocationNames[static_cast<int>(g.run->spawner->location)], tiers[0], tiers[1],
                  tiers[2], tiers[3], tiers[4], tiers[5], player_.sessionTrees, player_.sessionTaps, tapsPerTree,
                  player_.locationSwitches, welcome_.energy, welcome_.craftsFinished, h.stat(Characteristic::Attack),
                  std::accumulate(h.mainStats.Stats.begin(), h.mainStats.Stats.end(), 0),
                  std::accumulate(h.skills.StatPoints.begin(), h.skills.StatPoints.end(), 0), m.rankUps, itemAttack,
                  m.gemsEarned, m.fullBagNotices, m.waitSeconds, m.firstWait, m.firstGem, m.starvedMaterials, held[0],
                  held[1], held[2], owed[0], owed[1], owed[2]);
    return line;
}

void Simulation::Open(bool) {
    // Every session opens the game anew on the same save: a first start the first time, then the
    // saved game restored and the time away applied, as when a player opens the app again.
    game_ = std::make_unique<Game>(data_, Platform{rig_->random, rig_->clock, rig_->store, rig_->sound,
                                                   rig_->log, resources_, rig_->language});
    game_->Start();
}

void Simulation::Close() {
    // Leaving the app saves it, as a phone's focus loss and pause do; then the process is gone.
    game_->initialization->OnApplicationFocus(false);
    game_->initialization->OnApplicationPause(true);
    game_.reset();
}

std::string Simulation::Timeline() const { return ScriptedPlayer::TimelineHeader() + "\n" + player_.timeline; }

std::string Simulation::Run(const Progress& progress, const AfterSession& afterSession) {
    std::string csv = CsvHeader() + "\n";
    const double sessionSeconds = options_.sessionMinutes * 60.0;
    const std::int64_t spacing = 86400 / options_.sessionsPerDay;
    int done = 0;
    for (int day = 0; day < options_.days; ++day) {
        for (int s = 0; s < options_.sessionsPerDay; ++s) {
            rig_->clock.Set(options_.startClock + day * std::int64_t{86400} + s * spacing);
            Open(done == 0);
            player_.StartSession(*game_);
            welcome_ = game_->welcomeBack->shown() ? game_->welcomeBack->shownAway : TimeAway{};
            player_.Greet(*game_);
            player_.Play(*game_, sessionSeconds);
            // The device clock moves with the frames played.
            rig_->clock.Set(rig_->clock.NowUtcSeconds() + static_cast<std::int64_t>(sessionSeconds));
            playedSeconds_ += sessionSeconds;
            const std::string row = CsvRow(day + 1, s + 1);
            csv += row + "\n";
            if (afterSession) afterSession(*game_, row);
            Close();
            ++done;
            if (progress) progress(done, totalSessions());
        }
    }
    return csv;
}

}  // namespace fw
