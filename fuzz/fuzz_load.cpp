// Feeds arbitrary stores to the loader: every record the game reads, with any value, in any
// combination. A load must never crash or overflow, and saving what was loaded and loading that
// again must give the same save.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/Game.h"
#include "lifecycle/SceneData.h"

using namespace fw;

namespace {

// Every name the loader reads; the fuzzer picks one with an index.
const char* const kNames[] = {
    "Initialized",           "ResourceCount",         "CurrencyCount",        "CharacterKilledTrees",
    "CharacterLevel",        "CharacterExp",          "SkillsFreePoints",     "SkillsGemsPrice",
    "SkillsWoodPrice",       "SkillsResourcePrice",   "SkillsStats",          "MainStats",
    "MainWoodRequire",       "MainResourceRequire",   "MainResourceInvested", "MainUpgradesCount",
    "LocationId",            "TimeLastPlayedSeconds", "TimeLastPlayedSecondsHigh", "TimeToEnergy",
    "TimeToAdsEnergy",       "TimeAlchemyCraft",      "LanguageId",           "InventoryType",
    "InventoryTier",         "InventoryStatId",       "InventoryStatValue",   "InventoryEnchantLevel",
    "InventoryStatsCount",   "InventoryItemsCount",   "InventorySlotsMax",    "InventorySlotBuyPrice",
    "EquipType",             "EquipTier",             "EquipStatId",          "EquipStatValue",
    "EquipEnchantLevel",     "EquipStatsCount",       "EquipSlotExist",       "DestructorType",
    "DestructorTier",        "DestructorStatId",      "DestructorStatValue",  "DestructorEnchantLevel",
    "DestructorStatsCount",  "DestructorItemsCount",
};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

const SceneData* gScene = nullptr;

// The shipped key files, read from disk once.
class CachedFiles final : public TextResources {
public:
    std::optional<std::string> Load(std::string_view path) const override {
        auto it = cache_.find(std::string(path));
        if (it == cache_.end()) it = cache_.emplace(std::string(path), resources_.Load(path)).first;
        return it->second;
    }

private:
    FileTextResources files_{FELLWOOD_DATA_DIR};
    ResourceTextFiles resources_{files_};
    mutable std::map<std::string, std::optional<std::string>> cache_;
};

// Records of 6 bytes: a name, an index byte and the value (four bytes, little-endian). The index
// byte b gives the key's digits: b below 100 is written as is ("7", "12": item 1, bonus 2), 100 to
// 199 as "0" followed by b - 100 ("00" to "09" are item 0's bonuses), 200 and above adds none.
MemoryStore StoreFrom(const std::uint8_t* data, std::size_t size) {
    MemoryStore store;
    store.SetInt("Initialized", 1);
    for (std::size_t at = 0; at + 6 <= size; at += 6) {
        std::string key = kNames[data[at] % kNameCount];
        const int index = data[at + 1];
        if (index < 100)
            key += std::to_string(index);
        else if (index < 200)
            key += "0" + std::to_string(index - 100);
        std::int32_t value;
        std::memcpy(&value, data + at + 2, 4);
        store.SetInt(key, value);
    }
    return store;
}

struct Quiet final : DebugLog {
    void Log(std::string_view) override {}
};

MemoryStore LoadAndSave(MemoryStore& from) {
    static const CachedFiles files;
    static const FixedSystemLanguage system;
    SeededRandom random(1);
    FakeClock clock(1'700'000'000);
    SilentSoundPlayer sound;
    Quiet log;
    Game game(*gScene, Platform{random, clock, from, sound, log, files, system});
    game.Start();
    game.Advance(1.0 / 30);  // two frames: the road and the clock start from what was loaded
    MemoryStore out;
    State again(out, State::Owners{game.character, *game.run->spawner, game.managerTime, log, game.inventory,
                                   game.equipment, game.itemDestructor, game.dataItems, game.managerTranslation});
    again.SaveState();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const SceneData scene = LoadSceneData(std::string(FELLWOOD_DATA_DIR) + "/scene.json");
    gScene = &scene;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStore store = StoreFrom(data, size);
    MemoryStore first = LoadAndSave(store);
    // The round trip is the slower half; one input in four is enough to keep it honest.
    if (size % 4 != 0) return 0;
    MemoryStore second = LoadAndSave(first);
    if (first.values() != second.values()) {
        for (const auto& [k, v] : first.values())
            if (second.GetInt(k) != v) std::fprintf(stderr, "%s: %d then %d\n", k.c_str(), v, second.GetInt(k));
        std::abort();
    }
    return 0;
}
