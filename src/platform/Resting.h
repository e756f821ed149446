#pragma once

#include "platform/Node.h"

namespace fw {

// True when the only motion left in the shown scene is slow looping animation (a hero breathing
// at a tree, a tree swaying): every shown node that has an animator plays a looping clip at
// least `slowestLoop` seconds long. A window may then be drawn less often without anyone seeing
// a difference. Whatever moves on its own in this game plays an animator clip, so a swing, a run,
// a falling tree or a popping word each make the scene busy.
bool OnlySlowLoops(const Scene& scene, float slowestLoop);

}  // namespace fw
