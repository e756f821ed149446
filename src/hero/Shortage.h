#pragma once

namespace fw {

// What a refused payment lacked, so the not-enough message can name it. Unnamed where the refusal
// is of another kind (nothing to destroy, a skill not yet open) or of a resource without a line.
enum class Shortage { Unnamed, Wood, Gems, Energy, RuneDust };

}  // namespace fw
