#!/usr/bin/env python3
"""Writes the fuzzer's seed inputs (fuzz/corpus) in its record format: see fuzz_load.cpp."""
import os
import struct

NAMES = [
    "Initialized", "ResourceCount", "CurrencyCount", "CharacterKilledTrees", "CharacterLevel", "CharacterExp",
    "SkillsFreePoints", "SkillsGemsPrice", "SkillsWoodPrice", "SkillsResourcePrice", "SkillsStats", "MainStats",
    "MainWoodRequire", "MainResourceRequire", "MainResourceInvested", "MainUpgradesCount", "LocationId",
    "TimeLastPlayedSeconds", "TimeLastPlayedSecondsHigh", "TimeToEnergy", "TimeToAdsEnergy", "TimeAlchemyCraft",
    "LanguageId", "InventoryType", "InventoryTier", "InventoryStatId", "InventoryStatValue", "InventoryEnchantLevel",
    "InventoryStatsCount", "InventoryItemsCount", "InventorySlotsMax", "InventorySlotBuyPrice", "EquipType",
    "EquipTier", "EquipStatId", "EquipStatValue", "EquipEnchantLevel", "EquipStatsCount", "EquipSlotExist",
    "DestructorType", "DestructorTier", "DestructorStatId", "DestructorStatValue", "DestructorEnchantLevel",
    "DestructorStatsCount", "DestructorItemsCount",
]


def rec(name, digits, value):
    """`digits`: the key's suffix as written ("", "7", "01", "20")."""
    if digits == "":
        b = 200
    elif digits.startswith("0") and len(digits) > 1:
        b = 100 + int(digits[1:])
    else:
        b = int(digits)
    return bytes([NAMES.index(name), b]) + struct.pack("<i", value)


SEEDS = {
    # the ring of the key example, alone in a bag of 15
    "ring": [("InventoryItemsCount", "", 1), ("InventoryType", "0", 5), ("InventoryTier", "0", 2),
             ("InventoryEnchantLevel", "0", 1), ("InventoryStatsCount", "0", 2), ("InventoryStatId", "00", 1),
             ("InventoryStatValue", "00", 4), ("InventoryStatId", "01", 6), ("InventoryStatValue", "01", 7),
             ("InventorySlotsMax", "", 15), ("InventorySlotBuyPrice", "", 2)],
    # a hero some way in: a worn weapon with enchant 3, two queued items, a craft going
    "hero": [("CharacterLevel", "", 12), ("CharacterExp", "", 40), ("CharacterKilledTrees", "", 300),
             ("CurrencyCount", "0", 20), ("CurrencyCount", "1", 7), ("CurrencyCount", "2", 900),
             ("ResourceCount", "3", 5), ("LocationId", "", 2), ("SkillsFreePoints", "", 1), ("SkillsStats", "5", 2),
             ("MainStats", "1", 30), ("MainResourceRequire", "0", 4), ("MainResourceInvested", "0", 2),
             ("InventorySlotsMax", "", 15), ("EquipSlotExist", "2", 1), ("EquipType", "2", 2), ("EquipTier", "2", 3),
             ("EquipEnchantLevel", "2", 3), ("EquipStatsCount", "2", 1), ("EquipStatId", "20", 0),
             ("EquipStatValue", "20", 9), ("DestructorItemsCount", "", 2), ("DestructorType", "0", 0),
             ("DestructorType", "1", 4), ("DestructorTier", "1", 1), ("TimeLastPlayedSeconds", "", 1699990000),
             ("TimeToEnergy", "", 200), ("TimeAlchemyCraft", "1", 100), ("TimeAlchemyCraft", "0", -1),
             ("LanguageId", "", 3)],
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(folder, exist_ok=True)
    for name, records in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"".join(rec(*r) for r in records))
