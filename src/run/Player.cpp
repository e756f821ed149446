#include "run/Player.h"

#include "run/Encounter.h"
#include "run/ObjectSpawner.h"
#include "run/Target.h"
#include "run/Tree.h"

namespace fw {

Player::Player(Parts parts, Services services, float speed, Vec3 spawn, std::vector<StepSound> steps)
    : maxMoveSpeed(speed),
      spawnPosition(spawn),
      node(parts.node),
      animator(parts.animator),
      hitWords(parts.hitWords),
      treeHit(parts.treeHit),
      mainCamera(parts.mainCamera),
      soundsteps(std::move(steps)),
      s_(services) {
    animator.On("Hit", [this] { SendDamageAnimationDealy(); });
    animator.On("Step", [this] { PlayStepSound(); });
}

Player::~Player() { s_.scheduler.CancelAll(this); }

void Player::OnSpawn() {
    attackIsCooldown = false;
    tapHeld_ = false;
    swingInFlight_ = false;
    currentTarget = nullptr;
    enemyTree = nullptr;
    blacksmith = enchanter = shop = nullptr;
    animator.SetTrigger("Idle");
    targetAchieved = false;
    targetAchievedAction = {
        [this] { AchieveTree(); },   [this] { AchieveChest(); },         [this] { AchieveFortune(); },
        [this] { AchieveShop(); },   [this] { AchieveBlacksmith(); }, [this] { AchieveMidas(); },
        [this] { AchieveEnchanter(); },
    };
    node.SetPosition(spawnPosition);
    moveSpeed = 0;
    MoveToNextTarget();
}

void Player::MoveToNextTarget() {
    if (s_.character.currency(Character::Currency::Energy) <= 0) {
        s_.character.AddEnergyListener([this] { MoveToNextTarget(); });
        SetWaiting(true);
        return;
    }
    SetWaiting(false);
    GetTarget();
    moveSpeed = maxMoveSpeed;
    // The run clip would cut a swing before its hit moment; that swing hits nothing, so it costs
    // no cooldown either.
    if (swingInFlight_) SwingInterrupted(false);
    animator.SetTrigger("Run");
}

void Player::SetWaiting(bool waiting) {
    if (waiting == waiting_) return;
    waiting_ = waiting;
    if (onWaitingForEnergy) onWaitingForEnergy(waiting);
}

void Player::GetTarget() { currentTarget = objectSpawner->GetNextTarget(); }

void Player::Update(float dt) {
    node.localPosition.x += moveSpeed * dt;
    if (!targetAchieved && currentTarget && currentTarget->node.position().x - node.position().x < 1.5f) {
        targetAchieved = true;
        OnTargetAchieved(currentTarget->targetType);
    }
}

void Player::OnTargetAchieved(TargetType targetType) {
    // A tap just before arriving started a swing that the standing clip is about to cut.
    const bool swingCut = swingInFlight_;
    animator.SetTrigger("Idle");
    moveSpeed = 0;
    if (!s_.character.RemoveCurrency(Character::Currency::Energy, 1)) {
        s_.log.Log("Недостаточно энергии для действия!");
        if (swingCut) SwingInterrupted(false);
        return;
    }
    if (onArrivalPaid) onArrivalPaid();
    auto& action = targetAchievedAction[static_cast<std::size_t>(targetType)];
    if (action) action();
    // Swung again at the tree just reached, so the tap lands there; elsewhere it is given back.
    if (swingCut) SwingInterrupted(enemyTree != nullptr);
}

void Player::AchieveTree() {
    enemyTree = currentTarget->tree;
    enemyTree->BeginVisit(PassedCallback());
}

void Player::Achieve(Encounter*& field) {
    field = currentTarget->encounter;
    if (field) field->OnPlayerAchieved(PassedCallback());
}

void Player::AchieveChest() { Achieve(chest); }
void Player::AchieveFortune() { Achieve(fortune); }
void Player::AchieveShop() { Achieve(shop); }
void Player::AchieveBlacksmith() { Achieve(blacksmith); }
void Player::AchieveMidas() { Achieve(midas); }
void Player::AchieveEnchanter() { Achieve(enchanter); }
void Player::AchieveTest() { OnTargetPassed(); }

void Player::OnTargetPassed() {
    enemyTree = nullptr;
    blacksmith = enchanter = shop = nullptr;
    // A second call from an encounter with the hero already running passes the target it runs to;
    // with no target at all there is nothing to pass.
    if (!currentTarget) return;
    currentTarget->Passed();
    currentTarget = nullptr;
    targetAchieved = false;
    MoveToNextTarget();
}

void Player::PlayStepSound() {
    locationFootStepId = objectSpawner->currentLocationId;
    PlayWithoutRepeat(soundsteps[static_cast<std::size_t>(locationFootStepId)].clips, s_.random, s_.audioSource);
}

}  // namespace fw
