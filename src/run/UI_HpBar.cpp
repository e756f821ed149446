/*
 * Pins a level label and health bar to a target's screen position, refreshed on every Update.
 */
#include "run/UI_HpBar.h"

#include <string>

namespace fw {

void UI_HpBar::ShowBar(const Node* _target, int level) {
    text_levelValue.SetText("Lvl. " + std::to_string(level));
    target = _target;
    // Place dereferences target unchecked, so target is assigned first.
    Place();
    hpBarValue.fill = 1;
    node.SetActive(true);
}

void UI_HpBar::Update() {
    if (target) Place();
}

void UI_HpBar::Place() {
    Vec2 p = cam.WorldToScreen(target->position() + offset);
    node.localPosition = {p.x, p.y, 0};
}

}  // namespace fw
