#include "run/HealthBar.h"
#include <string>

namespace fw {

void HealthBar::ShowBar(const Node* _target, int level) {
    text_levelValue.SetText("Lvl. " + std::to_string(level));
    target = _target;
    Place();
    hpBarValue.fill = 1;
    if (text_hpValue) text_hpValue->SetText("");  // the tree's first update fills it in
    node.SetActive(true);
}

void HealthBar::UpdateValue(int maxHp, int curHp) {
    hpBarValue.fill = static_cast<float>(curHp) / static_cast<float>(maxHp);
    if (text_hpValue) text_hpValue->SetText(std::to_string(curHp) + " / " + std::to_string(maxHp));
}

void HealthBar::Update() {
    if (target) Place();
}

void HealthBar::Place() {
    Vec2 p = cam.WorldToScreen(target->position() + offset);
    node.localPosition = {p.x, p.y, 0};
}

}  // namespace fw
