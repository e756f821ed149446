#pragma once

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

private:
    void Place();
};

}  // namespace fw
