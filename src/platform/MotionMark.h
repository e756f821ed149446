#pragma once

#include "platform/Animator.h"
#include "platform/Node.h"

namespace fw {

// Tells the scene that a node moves on its own though no clip drives it (numbers floating up,
// logs flying, a button's glaze draining): the scene reads motion from the clips its animators
// play, so the mark plays a short looping clip while its owner says it moves and a long still one
// otherwise. A window that draws less often while only slow loops play stays smooth for these.
class MotionMark {
public:
    explicit MotionMark(Node& node) { node.animator = &animator_; }
    MotionMark(const MotionMark&) = delete;
    MotionMark& operator=(const MotionMark&) = delete;

    void Set(bool moving) {
        if (moving == moving_) return;
        moving_ = moving;
        animator_.SetTrigger(moving ? "Moving" : "Still");
    }
    bool moving() const { return moving_; }

private:
    AnimatorData data_{"Still", {Clip{"Still", 60, true}, Clip{"Moving", 0.1f, true}}};
    Animator animator_{data_};
    bool moving_ = false;
};

}  // namespace fw
