#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "hero/Character.h"
#include "platform/Animator.h"
#include "platform/DebugLog.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/SoundPlayer.h"
#include "run/Location.h"

namespace fw {

class ObjectSpawner;
class SmoothFollow2D;
class Target;
class Tree;
class Encounter;

struct StepSound {
    std::string name;
    std::vector<std::string> clips;
};

// The hero on the road: runs right to the nearest target, stops, pays one energy and hands over
// to the target's handler; waits for energy when there is none. Also the attack command.
class Player {
public:
    struct Parts {
        Node& node;
        Animator& animator;
        std::array<Animator*, 6> hitWords;
        Animator& treeHit;
        SmoothFollow2D& mainCamera;
    };
    struct Services {
        Character& character;
        Scheduler& scheduler;
        Random& random;
        SoundPlayer& audioSource;
        DebugLog& log;
    };

    Player(Parts parts, Services services, float maxMoveSpeed, Vec3 spawnPosition, std::vector<StepSound> steps);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void OnSpawn();
    void MoveToNextTarget();
    void GetTarget();
    void Update(float dt);
    void OnTargetAchieved(TargetType targetType);
    void AchieveTree();
    void AchieveChest();
    void AchieveFortune();
    void AchieveShop();
    void AchieveBlacksmith();
    void AchieveMidas();
    void AchieveEnchanter();
    void AchieveTest();
    void OnTargetPassed();
    void PlayStepSound();

    void SendDamageCurrentTree();
    // The swing's cooldown in game seconds for an Attack speed, and the speed-up of its clip.
    static float SwingSeconds(int attackSpeedStat) { return 0.7f - SwingSpeedUp(attackSpeedStat); }
    static float SwingSpeedUp(int attackSpeedStat) {
        return std::min(static_cast<float>(attackSpeedStat) / 500.f, 0.35f);
    }
    void SendDamageAnimationDealy();
    void ResetAttackCooldown();

    // How much of the cooldown is left, 1 just after a swing starts down to 0 when it ends; the
    // attack button's indicator shows it.
    float CooldownLeft() const;
    // Whether a tap made during the cooldown waits to swing the moment it ends.
    bool tapHeld() const { return tapHeld_; }
    // The last part of the cooldown, as a share of it, in which a tap is held rather than dropped.
    float holdTapShare = 0.4f;
    // Called when the hero starts waiting for energy and when he stops waiting.
    std::function<void(bool waiting)> onWaitingForEnergy;
    bool waitingForEnergy() const { return waiting_; }
    // Called each time an arrival has been paid for with one energy.
    std::function<void()> onArrivalPaid;
    // Called at the hit moment of a swing that reached a living tree, with the blow's result.
    std::function<void(int result)> onBlow;
    int lastBlowResult = -1;
    // Swings the player started (a swing begun again at the tree just reached is the same swing).
    int swings = 0;

    float maxMoveSpeed;
    float moveSpeed = 0;
    Target* currentTarget = nullptr;
    bool targetAchieved = false;
    ObjectSpawner* objectSpawner = nullptr;
    Vec3 spawnPosition;
    std::array<std::function<void()>, kTargetTypeCount> targetAchievedAction;
    Node& node;
    Animator& animator;
    std::array<Animator*, 6> hitWords;
    Animator& treeHit;
    SmoothFollow2D& mainCamera;
    std::vector<StepSound> soundsteps;
    Tree* enemyTree = nullptr;
    Encounter* blacksmith = nullptr;
    Encounter* chest = nullptr;
    Encounter* fortune = nullptr;
    Encounter* midas = nullptr;
    Encounter* enchanter = nullptr;
    Encounter* shop = nullptr;
    float attackSpeed = 0.7f;
    bool attackIsCooldown = false;
    int locationFootStepId = 0;

private:
    // Looks up the encounter on the current target, remembers it and hands it the callback.
    void Achieve(Encounter*& field);
    std::function<void()> PassedCallback() {
        return [this] { OnTargetPassed(); };
    }
    // The swing itself: cooldown, animation and the call that ends the cooldown.
    void StartSwing(bool again = false);
    // A swing cut short before its hit moment (an arrival or a new run interrupts the clip) gives
    // its cooldown back; at a tree it is swung again, so the tap lands on the tree reached.
    void SwingInterrupted(bool swingAgain);
    void SetWaiting(bool waiting);

    bool tapHeld_ = false;
    bool swingInFlight_ = false;  // started and its hit moment not yet reached
    double cooldownStartedAt_ = 0;
    bool waiting_ = false;

    Services s_;
};

}  // namespace fw
