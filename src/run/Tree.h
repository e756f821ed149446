#pragma once

#include <functional>
#include <optional>

#include "hero/Character.h"
#include "platform/Animator.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "run/LocationCatalogue.h"
namespace fw {

class HealthBar;
class GameAudio;

// What a felled tree may drop besides wood and experience (resources and items).
class LootRolls {
public:
    virtual ~LootRolls() = default;
    virtual void RollDrops(const LocationData& location) = 0;
};

class Tree;

// What the scene shows of a tree beyond its own clips: the poison's bites, the fall and what it paid.
class TreeView {
public:
    virtual ~TreeView() = default;
    virtual void OnPoisonTick(const Tree& tree, int damage) = 0;
    virtual void OnFall(const Tree& tree) = 0;
    // After the payout, before the hero leaves: `woodReward` then holds the wood actually paid.
    virtual void OnPaid(const Tree& tree) = 0;
};

// The defences of a tree of some level in some location, as it is built with them.
struct TreeDefences {
    int dodge = 0;
    int block = 0;
    int evasion = 0;
    int armor = 0;
    int resistance = 0;
};

// A tree on the road: built from its location and level, it resolves every blow against its
// defences, takes poison every second once the hero is there, and pays out half a second after it
// falls.
class Tree {
public:
    struct Services {
        Scheduler& scheduler;
        Random& random;
        Character& character;
        LocationCatalogue& locations;
        HealthBar& hpBar;
        GameAudio& audio;
        LootRolls* loot = nullptr;
    };

    Tree(Node& node, Animator& animator, Services services);
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    void Init(int _level, Location location);
    static TreeDefences DefencesAt(int level, const LocationTable& location);
    // A rating's share against a defence, rating / (rating + defence) in single precision: the
    // chance a blow is not evaded (Accuracy against evasion), pierces the armour (Armor penetration
    // against armour) or is critical (Crit chance against resistance). None when both are 0.
    static std::optional<float> RatingShare(int rating, int defence);
    // The share in percent of blows a tree dodges (its dodge less the hero's Hit rating) or blocks
    // (its block less Disclosure): a blow is dodged when a roll of 0 to 99 falls under it.
    static int DodgeChance(int dodge, int hitRating) { return dodge - hitRating; }
    static int BlockChance(int block, int disclosure) { return block - disclosure; }
    // The damage a critical blow adds for the hero's Crit strength.
    static int CritBonus(int critStrength);
    void BeginVisit(std::function<void()> _deadCallback);
    int GetDamage();
    void CheckDead();
    void CheckPoisonDamage();
    void Death();
    void DeathDelay();
    void DropLoot();
    void OnDisable();

    Node& node;
    Animator& animator;
    const LocationData* locationData = nullptr;
    int woodReward = 0;
    int expReward = 0;
    int maxHp = 0;
    int curHp = 0;
    int dodge = 0;
    int block = 0;
    int evasion = 0;
    int armor = 0;
    int resistance = 0;
    bool isDead = false;
    std::function<void()> deadCallBack;
    int getHits = 0;
    int poisonStack = 0;
    static constexpr int poisonStackLimit = 5;
    int level = 0;
    // The damage of the last blow that landed, for the number that floats up from it.
    int lastDamage = 0;
    TreeView* view = nullptr;

private:
    Services s_;
};

}  // namespace fw
