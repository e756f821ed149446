// The attack command of the hero: the tap, the swing's hit moment and the cooldown.
#include <algorithm>

#include "hero/Characteristic.h"
#include "run/Encounter.h"
#include "run/Player.h"
#include "run/SmoothFollow2D.h"
#include "run/Tree.h"

namespace fw {

void Player::SendDamageCurrentTree() {
    // Standing at an encounter whose window was closed: the tap opens it again.
    if (blacksmith) {
        blacksmith->OnPlayerAchieved(PassedCallback());
    } else if (enchanter) {
        enchanter->OnPlayerAchieved(PassedCallback());
    } else if (shop) {
        shop->OnPlayerAchieved(PassedCallback());
    }
    if (attackIsCooldown) {
        // Fast tapping never feels dropped: a tap in the held share of the cooldown (the scene
        // data's; all of it by default) swings as soon as it ends, and the button's rim shows it
        // waiting. One tap is held, never a queue of them.
        if (CooldownLeft() <= holdTapShare) tapHeld_ = true;
        return;
    }
    StartSwing();
}

void Player::StartSwing(bool again) {
    if (!again) ++swings;
    attackIsCooldown = true;
    const int speedStat = s_.character.stat(Characteristic::Attack_speed);
    const float x = SwingSpeedUp(speedStat);
    attackSpeed = SwingSeconds(speedStat);
    animator.SetFloat("attackspeed", 1 + x);
    animator.SetTrigger("Attack");
    swingInFlight_ = true;
    cooldownStartedAt_ = s_.scheduler.gameTime();
    s_.scheduler.Invoke(this, attackSpeed, [this] { ResetAttackCooldown(); });
}

void Player::ResetAttackCooldown() {
    attackIsCooldown = false;
    if (tapHeld_) {
        tapHeld_ = false;
        StartSwing();
    }
}

float Player::CooldownLeft() const {
    if (!attackIsCooldown || attackSpeed <= 0) return 0;
    const double elapsed = s_.scheduler.gameTime() - cooldownStartedAt_;
    return std::clamp(1.f - static_cast<float>(elapsed) / attackSpeed, 0.f, 1.f);
}

void Player::SwingInterrupted(bool swingAgain) {
    s_.scheduler.CancelAll(this);
    attackIsCooldown = false;
    swingInFlight_ = false;
    tapHeld_ = false;
    if (swingAgain) StartSwing(true);
}

void Player::SendDamageAnimationDealy() {
    swingInFlight_ = false;
    if (!enemyTree) return;
    int r = enemyTree->GetDamage();
    if (r < 0) return;
    lastBlowResult = r;
    if (onBlow) onBlow(r);
    hitWords[static_cast<std::size_t>(r)]->SetTrigger("Play");
    treeHit.SetTrigger("hit");
    if (r == 4) mainCamera.Shake();
}

}  // namespace fw
