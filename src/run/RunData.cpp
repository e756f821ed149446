/*
 * Turns a JSON tree into the RunData that the run is built from, checking ranges, names and list
 * lengths on the way so that scene code can index and divide without checking again. ReadRunData
 * walks the root in order: hero, camera, animators, main targets, locations, then presentation.
 * Small readers handle the repeated shapes, and ReadLocation fills one location's table. Rules
 * that span several fields are checked after those fields are read, and are reported through Fail
 * on the JSON field at fault.
 */
#include "run/RunData.h"

#include <cmath>

namespace fw {

namespace {

// OneOf gives a name's position here, which is cast straight to Location, so the order must follow
// that enum.
const std::vector<std::string_view> kLocationNames{"Summer", "Winter", "Dark"};
// Positions are cast to TargetType, so order matters here too. The spellings are what the data has
// to contain: changing one here rejects data that still uses the old one.
const std::vector<std::string_view> kTargetNames{"Tree", "Chest", "Fortune", "Shop", "BlackSmith", "MidasHand",
                                                  "Enchancer"};
// Item types stay plain positions in itemsDrop: "Boots" is stored as 4. Reordering the list
// changes what existing data drops.
const std::vector<std::string_view> kItemTypes{"Helmet", "Chest", "Weapon", "Gloves", "Boots", "Ring", "Shield"};
constexpr int kBig = 1'000'000;

SpriteData ReadSprite(const JsonField& f) {
    SpriteData s;
    s.sprite = f["sprite"].AssetName();
    s.size = f["size"].Vector2();
    // RunScene::BuildHero divides the axe's grip by its picture size to get a pivot, so a zero
    // side would break that division.
    if (s.size.x <= 0 || s.size.y <= 0) f["size"].Fail("both sides must be above 0");
    // Without the key, the pivot keeps SpriteData's default, the picture's centre.
    if (f.Has("pivot")) s.pivot = f["pivot"].Vector2();
    return s;
}

std::vector<std::string> ReadStrings(const JsonField& f, std::size_t min, std::size_t max = SIZE_MAX) {
    std::vector<std::string> out;
    for (const auto& s : f.Array(min, max)) out.push_back(s.String());
    return out;
}

std::vector<std::string> ReadAssetNames(const JsonField& f, std::size_t min, std::size_t max = SIZE_MAX) {
    std::vector<std::string> out;
    for (const auto& s : f.Array(min, max)) out.push_back(s.AssetName());
    return out;
}

LocationTable ReadLocation(const JsonField& f, int index) {
    LocationTable l;
    l.locationName = f["locationName"].String();
    l.location = static_cast<Location>(f["location"].OneOf(kLocationNames));
    // Other code finds a location by its position in the list, so position and name must agree:
    // "Dark" placed at index 1 reads as 2 and is refused.
    if (static_cast<int>(l.location) != index)
        f["location"].Fail("stands at index " + std::to_string(index) + " but names " +
                           std::string(kLocationNames[static_cast<std::size_t>(l.location)]));
    l.defaultWood = f["defaultWood"].Int(0, kBig);
    l.defaultExp = f["defaultExp"].Int(0, kBig);
    l.resourceDropChance = f["resourceDropChance"].Int(0, 100);
    l.resourceId = f["resourceId"].Int(0, 7);
    l.itemDropChance = f["itemDropChance"].Int(0, 100);
    for (const auto& t : f["itemsDrop"].Array()) l.itemsDrop.push_back(t.OneOf(kItemTypes));
    // A drop chance with nothing to drop would roll a drop and find no item type to make.
    if (l.itemsDrop.empty() && l.itemDropChance > 0)
        f["itemsDrop"].Fail("is empty while itemDropChance is " + std::to_string(l.itemDropChance) +
                            ": list the item types to drop, or set the chance to 0");
    l.defaultHp = f["defaultHp"].Int(1, kBig);
    l.defaultDodge = f["defaultDodge"].Int(0, 100);
    l.defaultBlock = f["defaultBlock"].Int(0, 100);
    l.defaultEvasion = f["defaultEvasion"].Int(0, kBig);
    l.defaultArmor = f["defaultArmor"].Int(0, kBig);
    l.defaultResistance = f["defaultResistance"].Int(0, kBig);
    l.npcChance = f["npcChance"].Float(0, 100);
    l.passRequire = f["passRequire"].Int(0, kBig);
    l.npc = static_cast<TargetType>(f["npc"].OneOf(kTargetNames));
    // Trees are made from a location's treesPool, apart from the encounter pools.
    if (l.npc == TargetType::Tree) f["npc"].Fail("a location's encounter cannot be a tree");
    l.treePoolSize = f["treePoolSize"].Int(6, 64);
    l.tree = ReadSprite(f["tree"]);
    // RunScene::BuildLocation reads entries 0 and 1 for its two background images, hence exactly
    // two.
    l.backgroundImages = ReadAssetNames(f["backgroundImages"], 2, 2);
    l.backgroundSize = f["backgroundSize"].Vector2();
    l.footsteps = ReadAssetNames(f["footsteps"], 2);
    l.cutting = ReadAssetNames(f["cutting"], 2);
    return l;
}

}  // namespace

RunData ReadRunData(const JsonField& root) {
    RunData d;
    auto hero = root["hero"];
    d.maxMoveSpeed = hero["maxMoveSpeed"].Float(0.1f, 100);
    d.spawnPosition = hero["spawnPosition"].Vector3();
    d.hero = ReadSprite(hero["picture"]);
    d.axe = ReadSprite(hero["axe"]);
    d.axeGrip = hero["axeGrip"].Vector2();
    d.heroHand = hero["hand"].Vector2();
    d.hitWordsOffset = hero["hitWordsOffset"].Vector3();
    d.treeHitOffset = hero["treeHitOffset"].Vector3();
    // The blow's result code picks the word, and RunScene::BuildHero makes a label for each of the
    // six.
    d.hitWords = ReadStrings(hero["hitWords"], 6, 6);
    d.heroAnimator = ReadAnimatorData(hero["animator"]);
    auto camera = root["camera"];
    d.cameraStart = camera["startPosition"].Vector3();
    d.pixelsPerUnit = camera["pixelsPerUnit"].Float(8, 512);
    d.backgroundY = root["backgroundY"].Float(-100, 100);
    d.treeAnimator = ReadAnimatorData(root["treeAnimator"]);
    d.popAnimator = ReadAnimatorData(root["popAnimator"]);

    // Kept beside d.mainTargets, index for index, so the checks after the loop can point at the
    // entry at fault. Asking for at least one entry is what lets them use the first and last.
    auto targets = root["mainTargets"].Array(1, 4);
    for (const auto& t : targets) {
        MainTargetTable m;
        m.name = t["name"].String();
        m.kind = static_cast<TargetType>(t["kind"].OneOf(kTargetNames));
        m.procChance = t["procChance"].Float(0, 100);
        m.poolSize = t["poolSize"].Int(6, 64);
        d.mainTargets.push_back(m);
    }
    if (d.mainTargets[0].kind != TargetType::Tree)
        targets[0]["kind"].Fail("the first main target must be the tree kind");
    // Trees come from each location's own pool; every other kind gets a pool of its own, and a kind
    // listed twice would share it, so each may stand once. The shares must cover every roll.
    float total = 0;
    for (std::size_t i = 0; i < d.mainTargets.size(); ++i) {
        total += d.mainTargets[i].procChance;
        // Looks only at earlier entries, so a repeat is reported on the later of the two.
        for (std::size_t j = 0; j < i; ++j)
            if (d.mainTargets[j].kind == d.mainTargets[i].kind) targets[i]["kind"].Fail("this kind is listed twice");
        if (i > 0 && d.mainTargets[i].kind == TargetType::Tree)
            targets[i]["kind"].Fail("only the first main target may be the tree kind");
    }
    // Only a shortfall is refused: shares of 60, 25 and 15 pass, 60 and 25 stop at 85 and fail,
    // and a total above 100 is accepted.
    if (total < 100)
        targets.back()["procChance"].Fail("the shares add up to " + std::to_string(std::lround(total)) +
                                          ": they must reach 100, or some spawns would place nothing");

    auto locations = root["locations"].Array(kLocationCount, kLocationCount);
    for (std::size_t i = 0; i < locations.size(); ++i)
        d.locations.push_back(ReadLocation(locations[i], static_cast<int>(i)));
    // Read last because it needs the location count: RunScene pairs presentation.locations with
    // d.locations by index.
    d.presentation = ReadPresentationData(root["presentation"], d.locations.size());
    return d;
}

}  // namespace fw
