#pragma once

#include <string>
#include <vector>

#include "lifecycle/Game.h"

namespace fw::test {

// Every shown label of the scene (the interface and the words over the hero) whose text is not
// made of the current language's key-file lines and numbers: "path 'text'" for each. Numbers may be
// grouped and written short ("1.2M", "12万"), with signs, units of time, per cent and separators.
// The names of the languages in their own language and the community sites' names are the only
// other words allowed, with `alsoAllowed` (a file name the player's own system gave).
std::vector<std::string> LabelsNotFromTheKeyFiles(const Game& game, const std::vector<std::string>& alsoAllowed = {});

}  // namespace fw::test
