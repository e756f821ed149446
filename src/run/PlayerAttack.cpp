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
    if (attackIsCooldown) return;
    attackIsCooldown = true;
    float x = std::min(static_cast<float>(s_.character.stat(Characteristic::Attack_speed)) / 500.f, 0.35f);
    attackSpeed = 0.7f - x;
    animator.SetFloat("attackspeed", 1 + x);
    animator.SetTrigger("Attack");
    s_.scheduler.Invoke(this, attackSpeed, [this] { ResetAttackCooldown(); });
}

void Player::SendDamageAnimationDealy() {
    if (!enemyTree) return;
    int r = enemyTree->GetDamage();
    if (r < 0) return;
    hitWords[static_cast<std::size_t>(r)]->SetTrigger("Play");
    treeHit.SetTrigger("hit");
    if (r == 4) mainCamera.Shake();
}

}  // namespace fw
