/*
 * Runs a tree from Init through BeginVisit to its payout. Blows from GetDamage and poison ticks
 * both lower curHp and pass through CheckDead, which starts Death once; DeathDelay then pays the
 * hero and calls back. Timers are keyed to the tree, so a single CancelAll stops both the poison
 * and a pending payout.
 */
#include "run/Tree.h"

#include <algorithm>

#include "run/HealthBar.h"
#include "services/GameAudio.h"
namespace fw {

namespace {
// A blow reduced by a quarter, the product taken in single precision and truncated.
int ReducedByQuarter(int d, int percent) {
    // The cut is truncated, not the result: at 25 percent, 10 loses 2 and leaves 8.
    return d - static_cast<int>(static_cast<float>(d) * (static_cast<float>(percent) / 100.f));
}
}  // namespace

std::optional<float> Tree::RatingShare(int rating, int defence) {
    if (rating + defence == 0) return std::nullopt;  // no draw falls on either side of it
    return static_cast<float>(rating) / static_cast<float>(rating + defence);
}

int Tree::CritBonus(int critStrength) {
    return static_cast<int>(static_cast<float>(critStrength) * 1.5f);
}

TreeDefences Tree::DefencesAt(int level, const LocationTable& location) {
    const int h = static_cast<int>(static_cast<float>(level) * 0.5f);
    return {location.defaultDodge, location.defaultBlock, location.defaultEvasion + h,
            location.defaultArmor + h, location.defaultResistance + 10 * level};
}

Tree::Tree(Node& n, Animator& a, Services services) : node(n), animator(a), s_(services) {
    node.onDeactivate = [this] { OnDisable(); };
}

Tree::~Tree() {
    // The hook captures this tree, so it must not outlive it on the node.
    node.onDeactivate = nullptr;
    s_.scheduler.CancelAll(this);
}

void Tree::Init(int _level, Location location) {
    const int L = _level;
    level = L;
    // Timers from an earlier use would otherwise act on the rebuilt tree.
    s_.scheduler.CancelAll(this);
    isDead = false;
    deadCallBack = nullptr;
    getHits = 0;
    poisonStack = 0;
    locationData = &s_.locations.GetLocationData(location);
    woodReward = locationData->defaultWood + 5 * L;
    expReward = locationData->defaultExp + 2 * L;
    // One draw of 10 to 20 serves all levels: level 5 adds 50 to 100 hit points.
    int r = s_.random.RangeInt(10, 21);
    maxHp = curHp = locationData->defaultHp + r * L;
    const TreeDefences d = DefencesAt(L, *locationData);
    dodge = d.dodge;
    block = d.block;
    evasion = d.evasion;
    armor = d.armor;
    resistance = d.resistance;
    animator.SetTrigger("Idle");
}

void Tree::BeginVisit(std::function<void()> _deadCallback) {
    deadCallBack = std::move(_deadCallback);
    // Ticks do no damage until the fourth landed blow gives the first poison stack.
    s_.scheduler.InvokeRepeating(this, 0.1f, 1.f, [this] { CheckPoisonDamage(); });
    s_.hpBar.ShowBar(&node, level);
}

int Tree::GetDamage() {
    if (isDead) return -1;
    s_.audio.PlayCuttingWood();
    const auto& hero = s_.character;
    using C = Characteristic;
    int d = hero.stat(C::Attack);

    if (s_.random.RangeInt(0, 100) < DodgeChance(dodge, hero.stat(C::Hit_rating))) return 0;

    float f = s_.random.RangeFloat(0, 1);
    // Accuracy 30 against evasion 10 gives 0.75, so a draw below 0.25 misses. With both at 0 this
    // check is skipped.
    if (const auto hit = RatingShare(hero.stat(C::Accuracy), evasion); hit && f < 1.f - *hit) return 1;

    int code = -1;
    if (s_.random.RangeInt(0, 100) < BlockChance(block, hero.stat(C::Disclosure))) {
        d = ReducedByQuarter(d, Params::BlockReduceAttack);
        code = 2;
    }

    f = s_.random.RangeFloat(0, 1);
    // A failed pierce cuts what a block left and replaces its code: at 25 percent each, 100
    // becomes 75, then 57.
    if (const auto pierce = RatingShare(hero.stat(C::Armor_penetration), armor);
        pierce && f < 1.f - *pierce) {
        d = ReducedByQuarter(d, Params::ArmorReduceAttack);
        code = 3;
    }

    f = s_.random.RangeFloat(0, 1);
    int result;
    if (const auto crit = RatingShare(hero.stat(C::Crit_chance), resistance); crit && f < *crit) {
        result = 4;
        // Added after the cuts, so block and armour never shrink the bonus; code 4 also hides
        // theirs.
        d += CritBonus(hero.stat(C::Crit_strength));
    } else {
        result = code >= 0 ? code : 5;
    }

    lastDamage = d;
    curHp -= d;
    CheckDead();
    animator.SetTrigger("GetHit");
    // Dodged and evaded blows returned earlier and don't count.
    if (++getHits == 4) {
        getHits = 0;
        poisonStack = std::min(poisonStack + 1, poisonStackLimit);
    }
    return result;
}

void Tree::CheckPoisonDamage() {
    const int damage = s_.character.stat(Characteristic::Poisoning) * poisonStack;
    curHp -= damage;
    if (view && damage > 0) view->OnPoisonTick(*this, damage);
    CheckDead();
}

void Tree::CheckDead() {
    // The isDead test keeps later calls from starting a second death and payout.
    if (curHp <= 0 && !isDead) {
        curHp = 0;
        Death();
    }
    s_.hpBar.UpdateValue(maxHp, curHp);
}

void Tree::Death() {
    s_.audio.PlayCutLast();
    // Must precede the Invoke below, or it would cancel the payout too.
    s_.scheduler.CancelAll(this);
    isDead = true;
    animator.SetTrigger("Death");
    if (view) view->OnFall(*this);
    s_.scheduler.Invoke(this, 0.5f, [this] { DeathDelay(); });
}

void Tree::DeathDelay() {
    s_.hpBar.HideBar();
    s_.character.OnKillTree();
    DropLoot();
    if (view) view->OnPaid(*this);
    if (deadCallBack) {
        // The callback returns this tree to its pool, which clears it; keep the call alive.
        auto callback = std::move(deadCallBack);
        deadCallBack = nullptr;
        callback();
    }
}

void Tree::DropLoot() {
    // Integer division drops the fraction: 55 wood at 10 percent pays 60.
    int wood = woodReward + woodReward * s_.character.stat(Characteristic::WoodBonus) / 100;
    if (wood > 3500) wood = 3500;
    woodReward = wood;
    s_.character.AddCurrency(Character::Currency::Wood, wood, false);
    s_.character.AddExp(expReward, false, true);
    if (s_.loot) s_.loot->RollDrops(*locationData);
}

void Tree::OnDisable() {
    s_.hpBar.HideBar();
    // Deactivating the node before DeathDelay runs therefore forfeits the payout and the callback.
    s_.scheduler.CancelAll(this);
}

}  // namespace fw
