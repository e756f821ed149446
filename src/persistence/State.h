#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace fw {

class Character;
class DebugLog;
class ManagerTime;
class ObjectSpawner;

// The whole game as named integers in the store, and back. A key is a fixed name, optionally
// followed by the decimal digits of one index or of two indices written one after the other
// ("ResourceCount3", "InventoryStatId122"). Keys are never deleted: a record beyond the current
// counts keeps its old value and is simply no longer read.
//
// A save is one store transaction, so a crash in the middle leaves the previous save whole. A load
// takes every value from outside the game: anything the game could not hold (a negative level, a
// count that would overflow) is brought into range or skipped, with a debug line, and the rest of
// the save loads as usual.
class State {
public:
    // The key names; the member names are the key texts.
    struct ResourceData {
        static constexpr std::string_view ResourceCount = "ResourceCount";
    };
    struct CurrencyData {
        static constexpr std::string_view CurrencyCount = "CurrencyCount";
    };
    struct CharacterData {
        static constexpr std::string_view CharacterKilledTrees = "CharacterKilledTrees";
        static constexpr std::string_view CharacterLevel = "CharacterLevel";
        static constexpr std::string_view CharacterExp = "CharacterExp";
    };
    struct SkillsData {
        static constexpr std::string_view SkillsFreePoints = "SkillsFreePoints";
        static constexpr std::string_view SkillsGemsPrice = "SkillsGemsPrice";
        static constexpr std::string_view SkillsWoodPrice = "SkillsWoodPrice";
        static constexpr std::string_view SkillsResourcePrice = "SkillsResourcePrice";
        static constexpr std::string_view SkillsStats = "SkillsStats";
    };
    struct MainStatsData {
        static constexpr std::string_view MainStats = "MainStats";
        static constexpr std::string_view MainWoodRequire = "MainWoodRequire";
        static constexpr std::string_view MainResourceRequire = "MainResourceRequire";
        static constexpr std::string_view MainResourceInvested = "MainResourceInvested";
        static constexpr std::string_view MainUpgradesCount = "MainUpgradesCount";
    };
    struct LocationData {
        static constexpr std::string_view LocationId = "LocationId";
    };
    struct InitData {
        static constexpr std::string_view Initialized = "Initialized";
    };
    struct LanguageData {
        static constexpr std::string_view LanguageId = "LanguageId";
    };

    // What a save can hold and the game still run: beyond these the hero's sums overflow.
    static constexpr int kMaxLevel = 14'000'000;        // the experience a level needs stays in 32 bits
    static constexpr int kMaxKilledTrees = 50'000'000;  // a tree of that level keeps its hit points in 32 bits

    struct Owners {
        Character& character;
        ObjectSpawner& spawner;
        ManagerTime& time;
        DebugLog& log;
    };

    State(KeyValueStore& store, Owners owners) : store_(store), o_(owners) {}

    // "Name" + index, "Name" + index + index.
    static std::string Key(std::string_view name, int index);
    static std::string Key(std::string_view name, int index, int second);

    bool FirstInited() const;
    void SaveFirstInit();
    // Every record in one transaction. Throws StoreError when the store refuses (a full or
    // read-only disk); the previous save is then untouched.
    void SaveState();
    void LoadState();

    void SaveResources();
    void LoadResources();
    void SaveCurrencies();
    void LoadCurrencies();
    void SaveCharacter();
    void LoadCharacter();
    void SaveLocation();
    void LoadLoaction();
    void SaveTimePlayed();
    void LoadTimePlayed();

    KeyValueStore& store() { return store_; }

private:
    // A value from the store; a record the store cannot give back (damaged) reads as absent.
    std::int32_t Read(std::string_view key) const;
    // `value` brought into [low, high], with a debug line when it was outside.
    int Clamp(std::string_view key, std::int32_t value, int low, int high) const;

    KeyValueStore& store_;
    Owners o_;
};

}  // namespace fw
