#pragma once

#include <string>
#include <vector>

#include "platform/AnimatorData.h"
#include "platform/JsonField.h"
#include "platform/Vec.h"
#include "run/Location.h"
#include "run/PresentationData.h"

namespace fw {

// A picture as the scene places it: which art, how large in world units, where its pivot sits.
struct SpriteData {
    std::string sprite;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
};

// The tuning numbers of one location, as designers write them.
struct LocationTable {
    std::string locationName;
    Location location = Location::Summer;
    int defaultWood = 0;
    int defaultExp = 0;
    int resourceDropChance = 0;
    int resourceId = 0;
    int itemDropChance = 0;
    std::vector<int> itemsDrop;  // item types
    int defaultHp = 1;
    int defaultDodge = 0;
    int defaultBlock = 0;
    int defaultEvasion = 0;
    int defaultArmor = 0;
    int defaultResistance = 0;
    float npcChance = 100;
    int passRequire = 0;
    TargetType npc = TargetType::Shop;  // the location's one encounter besides the main kinds
    int treePoolSize = 8;
    SpriteData tree;
    std::vector<std::string> backgroundImages;  // two
    Vec2 backgroundSize;
    std::vector<std::string> footsteps;  // at least two clips
    std::vector<std::string> cutting;    // at least two clips
};

struct MainTargetTable {
    std::string name;
    TargetType kind = TargetType::Tree;
    float procChance = 0;
    int poolSize = 8;
};

struct RunData {
    float maxMoveSpeed = 4;
    Vec3 spawnPosition{-9, 0.85f, 0};
    SpriteData hero;
    SpriteData axe;
    Vec2 axeGrip;       // where the hand holds the axe, in the axe picture's units from its bottom left
    Vec2 heroHand;      // where the hand sits, in world units from the hero's position
    Vec3 cameraStart;   // the camera's place in the scene before the hero moves
    float pixelsPerUnit = 80;
    float backgroundY = 3.3f;
    Vec3 hitWordsOffset;  // from the hero, where result words pop up
    Vec3 treeHitOffset;   // from the hero, where the chips fly
    std::vector<std::string> hitWords;  // six texts by result code
    AnimatorData heroAnimator;
    AnimatorData treeAnimator;
    AnimatorData popAnimator;  // hit words and the hit effect
    std::vector<MainTargetTable> mainTargets;
    std::vector<LocationTable> locations;
    PresentationData presentation;
};

RunData ReadRunData(const JsonField& root);

}  // namespace fw
