/*
 * Checks what becomes of the scene's JSON text when it is read: the values it loads, or the exact
 * message a broken scene stops with. Most tests take the shipped scene, change one field by its
 * JSON pointer and read the result again, so each fault stands alone in a scene that is otherwise
 * whole. One test runs a game on a changed scene to follow a value as far as the hero's node. The
 * last two leave the shipped scene aside and hand over a folder and a text that breaks off.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include <filesystem>

#include "lifecycle/SceneData.h"
#include "support/SceneJson.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

using test::SceneLoadError;
using test::ShippedSceneJson;

TEST(SceneData, TheShippedSceneLoads) {
    // The scene goes back to text first, so the test passes through the parser as well; the second
    // argument is only the name that messages begin with.
    SceneData d = ReadSceneData(ShippedSceneJson().dump(), "scene.json");
    // An ASSERT, because the next line indexes entry 2 and must not run on a shorter list.
    ASSERT_EQ(d.run.locations.size(), 3u);
    // The place of a location in the list is fixed: a case below expects an error when entry 1
    // names Summer.
    EXPECT_EQ(d.run.locations[2].location, Location::Dark);
    EXPECT_EQ(d.run.mainTargets[0].kind, TargetType::Tree);
}

// The whole message is compared, so rewording an error or changing a limit in the loader means
// changing its row here.
TEST(SceneData, EachFaultStopsWithTheFilePathAndReason) {
    struct Case {
        // A JSON pointer, which the message writes in another form: /locations/0/defaultWood
        // appears as $.locations[0].defaultWood. A missing field is reported at the object that
        // lacks it, so /locations/1/defaultHp appears as $.locations[1].
        const char* pointer;
        nlohmann::json value;  // null removes the field
        const char* message;
    };
    // The two huge whole numbers are the ends of the 64-bit ranges. Cut to 32 bits before the
    // check they would be reported as -1 and 0, so the loader has to compare and print them at
    // full width. The lowest is written as -9223372036854775807 - 1 because 9223372036854775808
    // fits no signed 64-bit literal. Some rows also lean on shipped values: a stumpTime of 0.2
    // fails only while fallTime is larger.
    const Case cases[] = {
        {"/locations/1/defaultHp", nullptr, "scene.json: $.locations[1]: missing field 'defaultHp'"},
        {"/locations/0/defaultWood", "ten", "scene.json: $.locations[0].defaultWood: expected an integer, found a string"},
        {"/locations/2/defaultDodge", 101, "scene.json: $.locations[2].defaultDodge: 101 is out of range 0 to 100"},
        {"/hero/maxMoveSpeed", -1, "scene.json: $.hero.maxMoveSpeed: -1 is out of range 0.1 to 100"},
        {"/locations/0/footsteps", nlohmann::json::array({"one"}),
         "scene.json: $.locations[0].footsteps: expected at least 2 entries, found 1"},
        {"/locations/1/location", "Summer", "scene.json: $.locations[1].location: stands at index 1 but names Summer"},
        {"/mainTargets/0/kind", "Chest", "scene.json: $.mainTargets[0].kind: the first main target must be the tree kind"},
        {"/hero/animator/clips/2/next", "Swing", "scene.json: $.hero.animator.clips[2].next: names no clip: 'Swing'"},
        {"/locations/0/treePoolSize", 5, "scene.json: $.locations[0].treePoolSize: 5 is out of range 6 to 64"},
        {"/presentation/holdTapShare", 1.5, "scene.json: $.presentation.holdTapShare: 1.5 is out of range 0 to 1"},
        {"/levelUpReward/gems", -1, "scene.json: $.levelUpReward.gems: -1 is out of range 0 to 100"},
        {"/levelUpReward/energy", nullptr, "scene.json: $.levelUpReward: missing field 'energy'"},
        {"/levelUpReward/gemsEvery", 0, "scene.json: $.levelUpReward.gemsEvery: 0 is out of range 1 to 1000"},
        {"/presentation/fall/stumpTime", 0.2,
         "scene.json: $.presentation.fall.stumpTime: must be at least fallTime: the stump shows once the tree is down"},
        {"/presentation/locations", nlohmann::json::array(),
         "scene.json: $.presentation.locations: expected 3 entries, found 0"},
        {"/audio/soundLogsArrived", nullptr, "scene.json: $.audio: missing field 'soundLogsArrived'"},
        {"/presentation/locations/1/sky", "../sky",
         "scene.json: $.presentation.locations[1].sky: \"../sky\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/locations/2/defaultDodge", 18446744073709551615u,
         "scene.json: $.locations[2].defaultDodge: 18446744073709551615 is out of range 0 to 100"},
        {"/locations/2/defaultHp", -9223372036854775807 - 1,
         "scene.json: $.locations[2].defaultHp: -9223372036854775808 is out of range 1 to 1000000"},
        {"/hero/maxMoveSpeed", 1e-7, "scene.json: $.hero.maxMoveSpeed: 1e-07 is out of range 0.1 to 100"},
        // Art and sounds are named, never reached by a path.
        {"/hero/picture/sprite", "../../evil",
         "scene.json: $.hero.picture.sprite: \"../../evil\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/locations/1/tree/sprite", "/etc/passwd",
         "scene.json: $.locations[1].tree.sprite: \"/etc/passwd\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/locations/0/backgroundImages/1", "art/bg",
         "scene.json: $.locations[0].backgroundImages[1]: \"art/bg\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/locations/2/footsteps/0", "step.wav",
         "scene.json: $.locations[2].footsteps[0]: \"step.wav\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/audio/soundsMain/2", "..",
         "scene.json: $.audio.soundsMain[2]: \"..\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/items/3/tiers/2/icon", "../icons/x",
         "scene.json: $.items[3].tiers[2].icon: \"../icons/x\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/resources/5/iconInactive", "~/y",
         "scene.json: $.resources[5].iconInactive: \"~/y\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/audio/soundClose", "a\\b",
         "scene.json: $.audio.soundClose: \"a\\\\b\" is not a bare name (letters, digits, '_' and '-' only)"},
        {"/notifications/error/animator/clips/1/events", nlohmann::json::array(),
         "scene.json: $.notifications.error.animator.clips: the clip 'NotEnough' must not loop and needs the event "
         "'OnAnimationEndNotEnough', or its overlay never hides"},
        {"/notifications/drop/animator/clips/1/events/0/time", 2.5,
         "scene.json: $.notifications.drop.animator.clips[1].events[0].time: 2.5 is out of range 0 to 2"},
        {"/ads/units", nlohmann::json::array({"npc", "energy"}), "scene.json: $.ads.units: expected 3 entries, found 2"},
        {"/ads/loadDelay", "soon", "scene.json: $.ads.loadDelay: expected a number, found a string"},
        {"/settings/urls/vk", "vk.example/fellwood",
         "scene.json: $.settings.urls.vk: must be an http:// or https:// address, or empty to switch its button off"},
        {"/locationChange/blackScreenAnimator/clips/3/length", 0.9,
         "scene.json: $.locationChange.blackScreenAnimator.clips: the clip 'BlackOut' must be at most 0.6 s long, or the "
         "window closes before the screen is clear"},
    };
    // The pointer is printed on failure, since the rows have no names. No file name is passed, so
    // the expected "scene.json" is the helper's default.
    for (const auto& c : cases)
        EXPECT_EQ(SceneLoadError(test::ShippedSceneWith(c.pointer, c.value)), c.message) << c.pointer;
}

// Every string of the scene that names a picture or a sound in the data folder is a file name the
// game opens: each one, wherever it is and whatever field holds it, must refuse a path. The walk
// finds them by their values, so a field added later is held to the same check.
TEST(SceneData, EveryFieldThatNamesAFileRefusesAPath) {
    namespace fs = std::filesystem;
    const fs::path data(FELLWOOD_DATA_DIR);
    // flatten() gives one flat object whose keys are JSON pointers, so a key can go straight to
    // ShippedSceneWith. It is kept in a variable because items() only refers to it, and looping
    // over a temporary would leave that reference dangling.
    const nlohmann::json flat = ShippedSceneJson().flatten();
    std::vector<std::string> pointers;
    for (const auto& [pointer, value] : flat.items()) {
        // The type is tested first because get<std::string>() throws on a number or a bool.
        if (!value.is_string() || value.get<std::string>().empty()) continue;
        const std::string name = value.get<std::string>();
        // A match on either folder is enough. A string that merely happens to spell a file's name
        // is collected too, and its field is then expected to refuse a path.
        if (fs::exists(data / "art" / (name + ".svg")) || fs::exists(data / "sounds" / (name + ".wav")))
            pointers.push_back(pointer);
    }
    // Without this floor a wrong data folder would give an empty list, and the loop below would
    // pass having checked nothing.
    ASSERT_GT(pointers.size(), 50u) << "the walk found the scene's pictures and sounds";
    for (const std::string& pointer : pointers) {
        const std::string error = test::SceneLoadError(test::ShippedSceneWith(pointer, "../../evil"), "<loaded>");
        // Only part of the message is looked for, as the rest differs with the pointer.
        EXPECT_NE(error.find("a bare name"), std::string::npos) << pointer << ": " << error;
    }
}

// A scene without the block keeps the rule that a level pays nothing but itself.
TEST(SceneData, TheLevelUpRewardIsReadAndNoneWhenLeftOut) {
    const SceneData shipped = ReadSceneData(ShippedSceneJson().dump(), "scene.json");
    // The sum is tested, so the shipped scene may pay in gems alone or in energy alone.
    EXPECT_GT(shipped.levelUpReward.gems + shipped.levelUpReward.energy, 0);
    // Null removes the whole block, which is allowed; a block that is present but lacks its energy
    // is an error, as a case above shows.
    const SceneData without = ReadSceneData(test::ShippedSceneWith("/levelUpReward", nullptr).dump(), "scene.json");
    EXPECT_EQ(without.levelUpReward.energy, 0);
    EXPECT_EQ(without.levelUpReward.gems, 0);
    // Without gemsEvery every level pays its gems, the rule before the field existed.
    const SceneData everyLevel =
        ReadSceneData(test::ShippedSceneWith("/levelUpReward/gemsEvery", nullptr).dump(), "scene.json");
    EXPECT_EQ(everyLevel.levelUpReward.gemsEvery, 1);
}

TEST(SceneData, TheHerosPictureIsTheOneTheSceneNames) {
    auto scene = ShippedSceneJson();
    scene["hero"]["picture"]["sprite"] = "tree_dark";
    SceneData data = ReadSceneData(scene.dump(), "scene.json");
    // The rig is built from the changed data, not from the shipped scene.
    test::GameRig rig(data);
    rig.game->Start();
    rig.game->Advance(5);  // standing at the first tree
    // Makes sure the hero has arrived before his picture is read; otherwise the next check would
    // look at some other moment of the walk.
    ASSERT_TRUE(rig.game->run->player->targetAchieved);
    // The node holds a sprite id, so the name is looked up in the same game's table to compare
    // like with like.
    EXPECT_EQ(rig.game->run->heroNode().image().sprite, rig.game->sprites.Id("tree_dark"));
}

TEST(SceneData, AFolderInPlaceOfTheFileSaysSo) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("fellwood-scene-" + std::to_string(getpid()));
    // Creates scene.json itself as a directory, along with its parent.
    std::filesystem::create_directories(dir / "scene.json");
    try {
        LoadSceneData(dir / "scene.json");
        // ADD_FAILURE lets the test go on to remove its folder, where FAIL would return at once.
        ADD_FAILURE() << "a folder loaded as a scene";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "scene.json").string() + ": is a folder, not a file");
    }
    std::filesystem::remove_all(dir);
}

TEST(SceneData, BrokenJsonNamesTheFile) {
    try {
        // The text ends where the value of "hero" should begin.
        ReadSceneData("{\"hero\": ", "data/scene.json");
        FAIL();
    } catch (const DataError& e) {
        // rfind with position 0 can match only at the start, so this is a prefix test; what
        // follows the prefix is left open.
        EXPECT_EQ(std::string(e.what()).rfind("data/scene.json: not valid JSON", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace fw
