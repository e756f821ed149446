#pragma once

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
    void AchieveNpcBlackSmith();
    void AchieveMidas();
    void AchieveEnchancer();
    void AchieveTest();
    void OnTargetPassed();
    void PlayStepSound();

    void SendDamageCurrentTree();
    void SendDamageAnimationDealy();
    void ResetAttackCooldown() { attackIsCooldown = false; }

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

    Services s_;
};

}  // namespace fw
