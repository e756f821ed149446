/*
 * Keeps a level caption and a fill bar over a target's screen position, following that target on
 * every Update once ShowBar has set it.
 */
#include "run/HealthBar.h"

#include "localization/NumberFormat.h"

namespace fw {

void HealthBar::ShowLevel() {
    text_levelValue.SetText(levelCaption_ + " " +
                            NumberFormat::Short(level_, node.scene().language, kLevelChars));
}

void HealthBar::SetLevelCaption(std::string caption) {
    levelCaption_ = std::move(caption);
    // Level 0 means no level is shown yet, so the caption is only stored.
    if (level_ > 0) ShowLevel();
}

void HealthBar::ShowBar(const Node* _target, int level) {
    level_ = level;
    ShowLevel();
    target = _target;
    // Placed before activation, so the bar never appears at the previous target's spot.
    Place();
    hpBarValue.fill = 1;
    if (text_hpValue) text_hpValue->SetText("");  // the tree's first update fills it in
    node.SetActive(true);
}

void HealthBar::UpdateValue(int maxHp, int curHp) {
    // The casts keep the fraction: 30 of 120 gives 0.25, not 0.
    hpBarValue.fill = static_cast<float>(curHp) / static_cast<float>(maxHp);
    const std::string& language = node.scene().language;
    if (text_hpValue)
        text_hpValue->SetText(NumberFormat::Short(curHp, language, kHpChars) + " / " +
                              NumberFormat::Short(maxHp, language, kHpChars));
}

void HealthBar::Update() {
    if (target) Place();
}

void HealthBar::Place() {
    Vec2 p = cam.WorldToScreen(target->position() + offset);
    node.localPosition = {p.x, p.y, 0};
}

}  // namespace fw
