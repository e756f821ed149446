#include "persistence/State.h"

#include <algorithm>
#include <cstdio>

#include "hero/Character.h"
#include "platform/DebugLog.h"
#include "run/ObjectSpawner.h"
#include "time/ManagerTime.h"
#include "time/TimeRecords.h"

namespace fw {

std::string State::Key(std::string_view name, int index) {
    std::string key(name);
    key += std::to_string(index);
    return key;
}

std::string State::Key(std::string_view name, int index, int second) {
    std::string key(name);
    key += std::to_string(index);
    key += std::to_string(second);
    return key;
}

std::int32_t State::Read(std::string_view key) const {
    try {
        return store_.GetInt(key);
    } catch (const StoreError& e) {
        o_.log.Log("Повреждённая запись сохранения пропущена: " + std::string(e.what()));
        return 0;
    }
}

int State::Clamp(std::string_view key, std::int32_t value, int low, int high) const {
    if (value >= low && value <= high) return value;
    int fixed = std::clamp<int>(value, low, high);
    o_.log.Log("Запись сохранения " + std::string(key) + " = " + std::to_string(value) + " вне допустимого диапазона " +
               std::to_string(low) + ".." + std::to_string(high) + ", взято " + std::to_string(fixed));
    return fixed;
}

bool State::FirstInited() const { return Read(InitData::Initialized) != 0; }

void State::SaveFirstInit() { store_.SetInt(InitData::Initialized, 1); }

void State::SaveState() {
    store_.Transaction([this] {
        SaveResources();
        SaveCurrencies();
        SaveCharacter();
        SaveLocation();
        SaveTimePlayed();
    });
}

void State::LoadState() {
    LoadResources();
    LoadCurrencies();
    LoadCharacter();
    LoadLoaction();
    LoadTimePlayed();
}

void State::SaveResources() {}

void State::LoadResources() {}

void State::SaveCurrencies() {
    for (int c = 0; c < 3; ++c)
        store_.SetInt(Key(CurrencyData::CurrencyCount, c), o_.character.currencies[static_cast<std::size_t>(c)]);
}

void State::LoadCurrencies() {
    for (int c = 0; c < 3; ++c) {
        std::int32_t value = Read(Key(CurrencyData::CurrencyCount, c));
        if (value > 0) o_.character.AddCurency(static_cast<Character::Currency>(c), value, true);
    }
}

void State::SaveCharacter() {
    store_.SetInt(CharacterData::CharacterExp, o_.character.Exp);
    store_.SetInt(CharacterData::CharacterLevel, o_.character.Level);
    store_.SetInt(CharacterData::CharacterKilledTrees, o_.character.killedTrees);
}

void State::LoadCharacter() {
    Character& hero = o_.character;
    hero.SetLevel(Clamp(CharacterData::CharacterLevel, Read(CharacterData::CharacterLevel), 0, kMaxLevel));
    // The game levels up as soon as experience passes the requirement, so a save of its own never
    // holds more than the level asks for; more (or less than none) comes from a damaged store.
    hero.AddExp(Clamp(CharacterData::CharacterExp, Read(CharacterData::CharacterExp), 0, hero.ExpRequire() - hero.Exp),
                false, false);
    hero.SetKilledTrees(
        Clamp(CharacterData::CharacterKilledTrees, Read(CharacterData::CharacterKilledTrees), 0, kMaxKilledTrees));
}

void State::SaveLocation() { store_.SetInt(LocationData::LocationId, static_cast<int>(o_.spawner.location)); }

void State::LoadLoaction() {
    int id = Clamp(LocationData::LocationId, Read(LocationData::LocationId), 0, kLocationCount - 1);
    o_.spawner.LoadLocation(static_cast<Location>(id), false);
}

void State::SaveTimePlayed() { fw::SaveTimePlayed(o_.time, store_); }

void State::LoadTimePlayed() {
    try {
        fw::LoadTimePlayed(o_.time, store_);
    } catch (const StoreError& e) {
        // The clock's values come as one group; with one of them unreadable, none is trusted.
        o_.log.Log("Повреждённая запись времени пропущена: " + std::string(e.what()));
        MemoryStore empty;
        fw::LoadTimePlayed(o_.time, empty);
    }
}

}  // namespace fw
