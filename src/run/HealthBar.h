#pragma once

#include <string>

#include "platform/Camera.h"
#include "platform/Node.h"

namespace fw {

// The health bar with the tree's level, floating over the tree being fought.
class HealthBar {
public:
    HealthBar(Node& bar, Image& fill, Label& level, const Camera& camera)
        : node(bar), hpBarValue(fill), text_levelValue(level), cam(camera) {
        node.SetActive(false);
    }

    void ShowBar(const Node* _target, int level);
    // The word before the level ("Lvl."), from the key file; the shown level takes it at once.
    void SetLevelCaption(std::string caption);
    void UpdateValue(int maxHp, int curHp);
    void HideBar() { node.SetActive(false); }
    void Update();

    Node& node;
    Image& hpBarValue;
    Label& text_levelValue;
    const Camera& cam;
    const Node* target = nullptr;
    Vec3 offset{0, 4, 0};
    // The health as numbers on the bar, when the scene has a label for them.
    Label* text_hpValue = nullptr;

    // Characters the level may take before it is written short ("999,999" fits; "9.9M" beyond):
    // with the longest prefix ("Stufe") that still fits over the bar.
    static constexpr int kLevelChars = 7;
    // Characters each health figure may take before it is written short.
    static constexpr int kHpChars = 7;

private:
    void Place();
    void ShowLevel();
    std::string levelCaption_ = "Lvl.";
    int level_ = 0;
};

}  // namespace fw
