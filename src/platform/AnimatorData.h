#pragma once

#include "platform/Animator.h"
#include "platform/JsonField.h"

namespace fw {

// {"initial": "Idle", "clips": [{"name", "length", "loop", "next", "resumes", "speedParameter",
//                                "ignores": [trigger, ...], "events": [{"time", "name"}]}]}
// Every "next" and "initial" must name a clip, and events must fall inside their clip.
AnimatorData ReadAnimatorData(const JsonField& field);

}  // namespace fw
