#include "lifecycle/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <tuple>

#include "ui/hud/EnergyWindow.h"

namespace fw {

namespace {
constexpr const char* kAttack = "Canvas/HUD/AttackButton";
constexpr const char* kDismissWelcome = "Canvas/WelcomeBack/Dismiss";
constexpr double kThinkEvery = 1.0;  // a player looks at the upgrades about once a second
constexpr std::size_t kRecentTrees = 5;

// A greedy player taps the moment the axe is ready, spends everything at once and goes where the
// material its rank-up waits for drops; a casual one
// taps about once a second, buys only main stats and sorts the bag when it is full. A newcomer
// taps three times a second whatever the axe does, watches no video, spends wood on main stats as
// soon as it can and gems on energy when it runs out, wears what is better and never travels.
const std::vector<Strategy> kStrategies = {
    {"greedy", 0.f, true, true, true, true, 12.f, false, false, true},
    {"casual", 1.f, false, false, false, false, 20.f},
    {"newcomer", 1.f / 3.f, false, true, false, false, 1e9f, true, true},
};
// A rest shorter than this is a potion reached for, not a wait.
constexpr double kLastingWait = 3.0;

// Each encounter window: what a visit presses, in order, and the button that leaves it. A press
// that the window refuses (a paid offer without the price) simply does nothing.
struct EncounterVisit {
    const char* window;
    std::vector<const char*> free;
    std::vector<const char*> paid;
    std::vector<const char*> videos;
    std::vector<const char*> leave;  // pressed in order, each tried again while the window stays open
};
const EncounterVisit kVisits[] = {
    {"Canvas/ChestWindow", {"Board/Open0"}, {"Board/Open1"}, {}, {"Board/Close"}},
    {"Canvas/FortuneWindow", {"Board/RotateFree"}, {}, {}, {"Board/Close"}},
    {"Canvas/MidasWindow", {"Board/Free"}, {}, {"Board/Ads"}, {"Board/Close"}},
    // Skipping passes these three; their window stays open until it is closed.
    {"Canvas/ShopWindow", {}, {"Board/Tier2"}, {}, {"Board/Skip", "Board/Close"}},
    {"Canvas/BlacksmithWindow", {}, {}, {}, {"Board/Skip", "Board/Close"}},
    {"Canvas/EnchanterWindow", {}, {}, {}, {"Board/Skip", "Board/Close"}},
    // Opened by the player for the energy video; left once the video is over.
    {"Canvas/EnergyWindow", {}, {}, {}, {"Board/Close"}},
};
constexpr const char* kOpenLocation = "Canvas/HUD/LocationButton";
constexpr const char* kTravel = "Canvas/LocationChange/SmallWindow/Board/Change";
constexpr const char* kCloseVideo = "Canvas/AdVideo/Close";
constexpr const char* kOpenEnergy = "Canvas/HUD/CurrencyBar/Energy/Open";
constexpr const char* kWatchForEnergy = "Canvas/EnergyWindow/Board/WatchAds";
constexpr const char* kBuyEnergy = "Canvas/EnergyWindow/Board/BuyGems";
constexpr double kVisitEvery = 0.5;  // a look at an open window, and the next press, twice a second

// How much a worn item would add, as the player weighs it: the Attack it gives first (its own
// Attack, its enchant and a quarter of its Strength, the number the player watches), then a higher
// tier, then the sum of its other bonuses.
struct Worth {
    explicit Worth(const Item& item) : tier(item.tier) {
        attack = item.EnchantAttack();
        for (const auto& b : item.statBonus) {
            if (b.stat == Characteristic::Attack) attack += b.value;
            if (b.stat == Characteristic::Strength) attack += b.value / 4;
            sum += b.value;
        }
    }
    bool operator>(const Worth& o) const { return std::tie(attack, tier, sum) > std::tie(o.attack, o.tier, o.sum); }
    int attack = 0;
    int tier;
    int sum = 0;
};
}  // namespace

const std::vector<Strategy>& Strategies() { return kStrategies; }

const Strategy* FindStrategy(std::string_view name) {
    for (const Strategy& s : kStrategies)
        if (name == s.name) return &s;
    return nullptr;
}

void ScriptedPlayer::StartSession(const Game& game) {
    sessionTaps = 0;
    sessionTrees = 0;
    locationSwitches = 0;
    lastKilledTrees_ = game.character.killedTrees;
    tapsOnTree_ = 0;
    visiting_ = nullptr;  // a reopened game has windows of its own
    watched_ = 0;
    ++session;
    measures = {};
    sessionTime_ = 0;
    waitingSince_ = -1;
    lastGems_ = game.character.currency(Character::Currency::Gems);
    fullBagAtStart_ = game.inventoryFullShown;
    rankUpsAtStart_ = game.character.mainStats.upgradesCount;
    recentFelled_.clear();
    sinceTimeline_ = 0;
    starvedCandidates_ = 0;
    const MainStats& stats = game.character.mainStats;
    for (int r = 0; r < 3; ++r)
        if (!stats.ResourceFilled(r) && game.inventory.ResourceCount(r) == 0) starvedCandidates_ |= 1 << r;
    measures.starvedMaterials = starvedCandidates_;
}

std::string ScriptedPlayer::TimelineHeader() {
    return "session,minute,played_minutes,level,wood,gems,gems_earned,energy,trees_per_minute,waiting";
}

void ScriptedPlayer::Measure(const Game& game) {
    const Character& hero = game.character;
    const int gems = hero.currency(Character::Currency::Gems);
    if (gems > lastGems_) {
        measures.gemsEarned += gems - lastGems_;
        gemsEarnedTotal_ += gems - lastGems_;
        if (measures.firstGem < 0) measures.firstGem = sessionTime_;
    }
    lastGems_ = gems;
    if (game.run->player->waitingForEnergy()) {
        if (waitingSince_ < 0) waitingSince_ = sessionTime_;
        measures.waitSeconds += Game::kFrame;
        if (measures.firstWait < 0 && sessionTime_ - waitingSince_ >= kLastingWait) measures.firstWait = waitingSince_;
    } else {
        waitingSince_ = -1;
    }
    measures.fullBagNotices = game.inventoryFullShown - fullBagAtStart_;
    measures.rankUps = hero.mainStats.upgradesCount - rankUpsAtStart_;
    for (int r = 0; r < 3; ++r)
        if (hero.mainStats.ResourceFilled(r) || game.inventory.ResourceCount(r) > 0) starvedCandidates_ &= ~(1 << r);
    measures.starvedMaterials = starvedCandidates_;
}

void ScriptedPlayer::WriteTimeline(const Game& game) {
    while (!recentFelled_.empty() && recentFelled_.front() <= sessionTime_ - 60) recentFelled_.pop_front();
    const Character& hero = game.character;
    char line[256];
    std::snprintf(line, sizeof line, "%d,%.2f,%.2f,%d,%d,%d,%d,%d,%zu,%d\n", session, sessionTime_ / 60,
                  (playedBefore_ + sessionTime_) / 60, hero.Level, hero.currency(Character::Currency::Wood),
                  hero.currency(Character::Currency::Gems), gemsEarnedTotal_,
                  hero.currency(Character::Currency::Energy), recentFelled_.size(),
                  game.run->player->waitingForEnergy() ? 1 : 0);
    timeline += line;
}

void ScriptedPlayer::Greet(Game& game) {
    if (game.welcomeBack->shown()) game.Click(kDismissWelcome);
}

void ScriptedPlayer::Play(Game& game, double seconds) {
    const auto frames = static_cast<long long>(seconds * 60 + 0.5);
    bool inEncounter = false;
    for (long long f = 0; f < frames; ++f) {
        if (WatchVideo(game)) {
            game.Frame(Game::kFrame);
            continue;
        }
        // A session that ended in the middle of a video finds the greeting behind it.
        Greet(game);
        sinceVisit_ += Game::kFrame;
        if (sinceVisit_ >= kVisitEvery) {
            sinceVisit_ = 0;
            inEncounter = VisitEncounter(game);
        }
        const Player& hero = *game.run->player;
        const bool atTree = hero.targetAchieved && hero.enemyTree && !hero.enemyTree->isDead;
        const bool axeReady = !hero.attackIsCooldown || strategy_.tapsThroughCooldown;
        if (!inEncounter && atTree && axeReady && sinceTap_ >= strategy_.tapInterval) Tap(game);
        game.Frame(Game::kFrame);
        sinceTap_ += Game::kFrame;
        sinceThink_ += Game::kFrame;
        sessionTime_ += Game::kFrame;
        CountFelled(game);
        Measure(game);
        if (sinceThink_ >= kThinkEvery) {
            sinceThink_ = 0;
            Think(game);
            Measure(game);
        }
        sinceTimeline_ += Game::kFrame;
        if (sinceTimeline_ >= kTimelineEvery - 1e-9) {
            sinceTimeline_ = 0;
            WriteTimeline(game);
        }
    }
    playedBefore_ += sessionTime_;
}

void ScriptedPlayer::Tap(Game& game) {
    if (!game.Click(kAttack)) return;
    sinceTap_ = 0;
    ++sessionTaps;
    ++tapsOnTree_;
}

void ScriptedPlayer::CountFelled(const Game& game) {
    const int felled = game.character.killedTrees - lastKilledTrees_;
    if (felled < 0) lastKilledTrees_ = game.character.killedTrees;  // a new location weakened the trees
    if (felled <= 0) return;
    lastKilledTrees_ = game.character.killedTrees;
    sessionTrees += felled;
    for (int i = 0; i < felled; ++i) recentFelled_.push_back(sessionTime_);
    recentTaps_.push_back(tapsOnTree_);
    if (recentTaps_.size() > kRecentTrees) recentTaps_.pop_front();
    tapsOnTree_ = 0;
}

bool ScriptedPlayer::VisitEncounter(Game& game) {
    for (const EncounterVisit& v : kVisits) {
        const Node* window = game.scene.Find(v.window);
        if (!window || !window->activeInHierarchy()) continue;
        if (visiting_ != window) {
            visiting_ = window;
            offersTried_ = 0;
        }
        std::vector<const char*> offers = v.free;
        if (strategy_.buysInShops) offers.insert(offers.end(), v.paid.begin(), v.paid.end());
        if (strategy_.watchesVideos) offers.insert(offers.end(), v.videos.begin(), v.videos.end());
        const std::string root = std::string(v.window) + "/";
        if (offersTried_ < offers.size()) {
            game.Click(root + offers[offersTried_++]);
        } else {
            // Refused while a wheel turns or a video plays: tried again next time.
            for (const char* leave : v.leave) game.Click(root + leave);
        }
        return true;
    }
    visiting_ = nullptr;
    return false;
}

bool ScriptedPlayer::WatchVideo(Game& game) {
    if (!game.adsService->showing()) {
        watched_ = 0;
        return false;
    }
    watched_ += Game::kFrame;
    // A moment past the countdown, as a viewer reaches for the close button once it is over.
    if (watched_ >= videoSeconds_ + 0.25) game.Click(kCloseVideo);
    return true;
}

void ScriptedPlayer::AskForEnergy(Game& game) {
    if (!strategy_.watchesVideos || game.character.currency(Character::Currency::Energy) > 0) return;
    if (!game.managerTime.CanWatchEnergyAds() || !game.ads->AdsLoaded(RewardedVideos::AdsUnit::Energy)) return;
    if (game.Click(kOpenEnergy)) game.Click(kWatchForEnergy);
}

void ScriptedPlayer::Craft(Game& game) {
    for (int slot = 0; slot < GameClock::kCraftSlots; ++slot) {
        if (game.managerTime.CraftCanGetResult(slot)) game.alchemy->TakeResult(slot);
        if (game.managerTime.CraftIsPossible(slot) &&
            game.character.currency(Character::Currency::Wood) >= game.alchemy->craftSlot(slot).woodCost)
            game.alchemy->Craft(slot);
    }
}

void ScriptedPlayer::Think(Game& game) {
    Craft(game);
    SpendWood(game);
    SortItems(game);
    Inventory& bag = game.inventory;
    // Out of energy with a potion in the bag: drink the small one first.
    if (game.character.currency(Character::Currency::Energy) == 0)
        for (int potion : {4, 5})
            if (bag.ResourceCount(potion) > 0) {
                bag.UseResource(potion);
                break;
            }
    AskForEnergy(game);
    BuyEnergy(game);
    MaybeSwitchLocation(game);
}

void ScriptedPlayer::BuyEnergy(Game& game) {
    const Character& hero = game.character;
    if (!strategy_.buysEnergyWithGems || hero.currency(Character::Currency::Energy) > 0) return;
    if (hero.currency(Character::Currency::Gems) < EnergyWindow::kGemsPrice) return;
    if (game.Click(kOpenEnergy)) game.Click(kBuyEnergy);
}

void ScriptedPlayer::SpendWood(Game& game) {
    Character& hero = game.character;
    MainStats& stats = hero.mainStats;
    Skills& skills = hero.skills;
    Inventory& bag = game.inventory;
    using C = Character::Currency;

    // The rank-up takes the three basic resources as they come.
    for (int r = 0; r < 3; ++r)
        while (!stats.ResourceFilled(r) && bag.ResourceCount(r) > 0) stats.PutResource(r);
    if (stats.ResourceFilledAll()) stats.UpgradeMainStats(false);

    if (strategy_.buysSkills)
        while (hero.currency(C::Gems) >= skills.gemsPrice && skills.BuyFreePoints(C::Gems)) {
        }
    for (;;) {
        const auto cheapest = std::min_element(stats.WoodRequire.begin(), stats.WoodRequire.end());
        const int statPrice = *cheapest;
        const bool skillAffordable = strategy_.buysSkills && bag.ResourceCount(Skills::resourceId) >= skills.resourcePrice;
        const int wood = hero.currency(C::Wood);
        if (skillAffordable && skills.woodPrice <= statPrice) {
            if (wood < skills.woodPrice || !skills.BuyFreePoints(C::Wood)) break;
        } else {
            if (wood < statPrice || !stats.UpgradeStatWood(static_cast<int>(cheapest - stats.WoodRequire.begin())))
                break;
        }
    }
    // Every point goes into Strength: it feeds attack and armour penetration.
    while (skills.FreePoints > 0 && skills.LearnPoint(0, false)) {
    }
}

void ScriptedPlayer::SortItems(Game& game) {
    Inventory& bag = game.inventory;
    if (bag.items.empty() || (!strategy_.equipsEveryDrop && bag.FreeSlotsCount() > 0)) return;
    const std::vector<ItemPtr> seen = bag.items;
    for (const ItemPtr& item : seen) {
        const ItemPtr& worn = game.equipment.equipment[static_cast<std::size_t>(item->type)];
        if (!worn || Worth(*item) > Worth(*worn)) game.equipment.EquipItem(item);
    }
    // What is left is no better than what is worn: it becomes Rune Dust, six at a time.
    while (!bag.items.empty()) {
        const std::vector<ItemPtr> rest = bag.items;
        for (const ItemPtr& item : rest)
            if (!game.itemDestructor.AddItem(item)) break;
        if (!game.itemDestructor.DestroyAllItems()) break;
    }
}

bool ScriptedPlayer::WantsAnotherRoad(const Game& game) const {
    if (!strategy_.travelsForMaterials) return false;
    const MainStats& stats = game.character.mainStats;
    const ObjectSpawner& road = *game.run->spawner;
    const int here = road.locationData ? road.locationData->resourceId : -1;
    bool missing = false;
    for (int r = 0; r < 3; ++r) {
        if (stats.ResourceFilled(r) || game.inventory.ResourceCount(r) > 0) continue;
        if (r == here) return false;  // this road's trees drop what is missing: stay
        missing = true;
    }
    return missing;
}

void ScriptedPlayer::MaybeSwitchLocation(Game& game) {
    if (!WantsAnotherRoad(game)) {
        if (recentTaps_.size() < kRecentTrees) return;
        const float average = static_cast<float>(std::accumulate(recentTaps_.begin(), recentTaps_.end(), 0)) /
                              static_cast<float>(recentTaps_.size());
        if (average < strategy_.switchTapsPerTree) return;
    }
    // Keep an energy point to reach the first tree of the new road.
    if (game.character.currency(Character::Currency::Energy) <= ObjectSpawner::energySwitchCost) return;
    if (game.Click(kOpenLocation)) {
        // The window pays, fades to black, loads the next location and closes itself.
        if (!game.Click(kTravel)) return;
    } else {
        // A build without the location window: what it would do, at once.
        ObjectSpawner& road = *game.run->spawner;
        if (!road.SwitchToNextLocation(nullptr)) return;
        road.LoadLocationDelay();
    }
    ++locationSwitches;
    recentTaps_.clear();
    tapsOnTree_ = 0;
}

}  // namespace fw
