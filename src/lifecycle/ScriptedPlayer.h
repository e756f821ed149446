#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "lifecycle/Game.h"

namespace fw {

// How a simulated player plays. The figures are the player's habits, not the game's tuning.
struct Strategy {
    const char* name;
    float tapInterval;       // seconds between taps at a tree; 0 taps the moment the cooldown ends
    bool buysSkills;         // spends wood and Rune Dust (and gems) on skill points as well
    bool equipsEveryDrop;    // looks at every new item at once; otherwise only when the bag is full
    bool buysInShops;        // pays wood or gems for an encounter's paid offers
    bool watchesVideos;      // takes the offers paid for by watching a video
    float switchTapsPerTree;  // moves on to the next location when the last trees took this many taps
    bool tapsThroughCooldown = false;  // keeps its own rhythm, tapping also while the axe is not ready
    bool buysEnergyWithGems = false;   // out of energy with the price in gems: buys energy at once
    // A rank-up waits on a material the bag has none of: moves on towards the road whose trees drop it.
    bool travelsForMaterials = false;
};

// What one session gave and cost, beyond what the end state shows. Moments are seconds into the
// session, -1 when they did not come.
struct SessionMeasures {
    double firstWait = -1;      // the first rest for energy that lasted (a potion drunk at once is none)
    double firstGem = -1;       // the first gem earned
    double waitSeconds = 0;     // time spent resting for energy
    int gemsEarned = 0;
    int fullBagNotices = 0;
    int rankUps = 0;
    // Rank-up materials (bit r for resource r) that the next rank-up asked for and that stayed at 0
    // through the whole session.
    int starvedMaterials = 0;
};

// The strategies `fellwood --simulate --strategy NAME` knows, the first being the default.
const std::vector<Strategy>& Strategies();
// The strategy of that name, or nullptr.
const Strategy* FindStrategy(std::string_view name);

// A player driven by a script, pressing what a player would press: the attack button at a tree,
// and the game's own operations behind the windows it would open (main stats, skills, equipment,
// destruction, the location switch). It only ever does what the rules allow at that moment, so
// everything it achieves is what the rules give.
class ScriptedPlayer {
public:
    // `videoSeconds`: how long a video's countdown runs before its reward is earned.
    ScriptedPlayer(const Strategy& strategy, float videoSeconds)
        : strategy_(strategy), videoSeconds_(videoSeconds) {}

    // Plays `seconds` of the open game in frames, tapping and thinking as it goes.
    void Play(Game& game, double seconds);
    // Dismisses the window that greets a returning player, as the first tap of a session does.
    void Greet(Game& game);

    // What this session did, reset by StartSession.
    void StartSession(const Game& game);
    int sessionTaps = 0;
    int sessionTrees = 0;
    int locationSwitches = 0;
    SessionMeasures measures;
    // One CSV line every `kTimelineEvery` seconds of play (see TimelineHeader), all sessions together.
    static constexpr double kTimelineEvery = 10;
    static std::string TimelineHeader();
    std::string timeline;
    int session = 0;  // numbered from 1 by StartSession

private:
    void Measure(const Game& game);
    void WriteTimeline(const Game& game);
    void BuyEnergy(Game& game);
    void Tap(Game& game);
    void Think(Game& game);
    void SpendWood(Game& game);
    void SortItems(Game& game);
    void MaybeSwitchLocation(Game& game);
    bool WantsAnotherRoad(const Game& game) const;
    void CountFelled(const Game& game);
    void Craft(Game& game);
    // Uses what an open encounter window offers for free (or for what the strategy spends) and
    // leaves it. True while one was open.
    bool VisitEncounter(Game& game);

    // Sits through a video on screen and closes it once the reward is earned. True while one shows.
    bool WatchVideo(Game& game);
    void AskForEnergy(Game& game);

    const Strategy& strategy_;
    float videoSeconds_;
    double watched_ = 0;
    double sinceTap_ = 0;
    double sinceThink_ = 0;
    double sinceVisit_ = 0;
    const Node* visiting_ = nullptr;  // the encounter window being used
    std::size_t offersTried_ = 0;     // of its offers, in order
    int lastKilledTrees_ = 0;
    int tapsOnTree_ = 0;
    std::deque<int> recentTaps_;  // taps each of the last trees took

    double sessionTime_ = 0;
    double playedBefore_ = 0;
    double waitingSince_ = -1;
    int lastGems_ = 0;
    int gemsEarnedTotal_ = 0;
    int fullBagAtStart_ = 0;
    int rankUpsAtStart_ = 0;
    int starvedCandidates_ = 0;  // materials not yet seen above 0 or filled this session
    std::deque<double> recentFelled_;  // session times of the trees felled in the last minute
    double sinceTimeline_ = 0;
};

}  // namespace fw
