#!/usr/bin/env python3
"""Writes the stat model's test fixtures into tests/game/data/stats/:

    sheets.json                the stat sheets the recomputation reads (small, hand-shaped values)
    fresh.json, mid.json, late.json
                               three player records, as the stat-relevant fields of PlayerData
                               (arrays of member records are sparse: {"i": index, field: value})
    expected.json              every derived stat of each record, worked out here

The expected values follow the written stat formulas directly, in plain Python doubles, with the
single-precision sheet reals and the float results (hextech relic factors, damage-roll floor,
critical chances, cooldown) rounded to float32 as the game stores them. Nothing here runs or reads
the C++ code, so the test compares two independent readings of the same rules.

    tools/stat_fixtures.py            # rewrites the five files
"""
import json
import math
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "game", "data", "stats")


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# ---- sheets -----------------------------------------------------------------------------------

def equip_rows():
    rows = []
    kinds = [("staff", 44), ("book", 44), ("hat", 40), ("glove", 40), ("robe", 40),
             ("ring", 40), ("necklace", 40), ("earring", 40)]
    index = 0
    for k, (kind, count) in enumerate(kinds):
        for i in range(count):
            if i < 36:
                own, own_add = 1.0 + 0.5 * i, 0.1 + 0.01 * i
                own2, own_add2 = 0.5 + 0.25 * i, 0.05 + 0.005 * i
                use, use_add = 10.0 + 2 * i + k, 0.5 + 0.05 * i
            elif i < 40:           # top grade: own values are growth factors per level
                own, own_add = 0.0, 1.001 + 0.0005 * (i - 36)
                own2, own_add2 = 0.0, 1.0005 + 0.0005 * (i - 36)
                use, use_add = 100.0 + 10 * (i - 36), 2.0 + 0.5 * (i - 36)
            else:                  # special staff and book
                own, own_add = 0.0, 1.002 + 0.001 * (i - 40)
                own2, own_add2 = 0.0, 1.001 + 0.001 * (i - 40)
                use, use_add = 3.0 + (i - 40), 0.01 + 0.005 * (i - 40)
            rows.append({"index": index, "equipType": kind, "equipGrade": "g%d" % (i // 4),
                         "equipName": "%s%d" % (kind, i),
                         "ownValue": f32(own), "ownAddValue": f32(own_add),
                         "ownValue2": f32(own2), "ownAddValue2": f32(own_add2),
                         "useValue": f32(use), "useAddValue": f32(use_add)})
            index += 1
    return rows


def companion_rows(scale):
    rows = []
    for i in range(32):
        rows.append({"index": i, "ownValue": 0.0,
                     "ownAddValue": f32(1.0 + scale * (1 + i % 5)),
                     "ownValue2": 0.0,
                     "ownAddValue2": f32(1.0 + scale * 0.5 * (1 + i % 3)),
                     "useValue": f32(1.0 + 0.1 * (i % 7)), "useAddValue": f32(0.01 * (1 + i % 4))})
    return rows


def tier_rows(step, value):
    # Row 0 is the neutral start (nothing reached yet); the late record passes the last row.
    return [{"index": m, "sumLv": step * (m + 1), "abilityValue": f32(value * m)} for m in range(6)]


def costume_rows(count, base):
    return [{"index": i, "name": "c%d" % i, "ownGoldValue": f32(0.01 * (1 + i % 3)),
             "ownAtkValue": f32(0.02 * (1 + i % 4)), "addValue": f32(base + 0.001 * i)}
            for i in range(count)]


def make_sheets():
    s = {}
    s["startStat"] = [{"statType": k, "statName": k, "startValue": f32(v)} for k, v in
                      [("atk", 10), ("hp", 100), ("def", 10), ("penet", 10), ("hpRegen", 5),
                       ("goldRatio", 1), ("promotionRate", 1.02)]]
    stat = []
    for i, (k, start, g, g2) in enumerate([
            ("atk", 0, 2.0, 0), ("hp", 0, 20.0, 0), ("def", 0, 1.0, 0), ("penet", 0, 1.0, 0),
            ("hpRegen", 0, 0.5, 0),
            ("criRate_1", 5, 0.01, 0), ("criRate_2", 0, 0.005, 0), ("criRate_3", 0, 0.004, 0),
            ("criRate_4", 0, 0.003, 0),
            ("criDmg_1", 0, 0.01, 1.0002), ("criDmg_2", 0, 0.005, 1.0001),
            ("criDmg_3", 0, 0.004, 1.0001), ("criDmg_4", 0, 0.003, 1.00005)]):
        stat.append({"id": i, "statType": k, "statName": k, "startValue": start,
                     "growthValueRate": f32(g), "growthValueRate2": f32(g2), "maxlv": 2000})
    s["statInfo"] = stat
    s["advStatInfo"] = [{"index": i, "statType": k, "growthValueRate": f32(v)} for i, (k, v) in
                        enumerate([("adv_atk", 1.01), ("adv_hp", 1.008), ("adv_def", 1.005),
                                   ("adv_penet", 1.005), ("adv_heal", 1.006)])]
    s["levelStatInfo"] = [{"id": i, "statType": k, "startValue": sv, "growthValue": f32(g), "price": p,
                           "maxlv": 500} for i, (k, sv, g, p) in
                          enumerate([("atk", 0, 0.01, 1), ("hp", 0, 0.01, 1), ("def", 0, 0.01, 1),
                                     ("penet", 0, 0.01, 1), ("hpRegen", 0, 0.01, 1),
                                     ("extraDmg", 0, 0.005, 2), ("bossDmg", 1, 0.005, 2),
                                     ("goldRatio", 0, 0.002, 3)])]
    s["promotionStatInfo"] = [{"id": i, "statType": k, "growthValueRate": f32(g), "price": 10} for i, (k, g) in
                              enumerate([("atk", 5.0), ("hp", 5.0), ("basicDmg", 2.0), ("skillDmg", 2.0),
                                         ("extraDmg", 1.0), ("bossDmg", 1.5)])]
    s["promotionInfo"] = [{"index": i, "abilityRate": f32(1.0 + 0.25 * i)} for i in range(6)]
    s["hextechAbility"] = [{"index": i, "statName": "h%d" % i, "statType": "h%d" % i,
                            "statValues": [f32(1.0 + 0.01 * (g + 1) * (1 + i % 2)) for g in range(5)]}
                           for i in range(7)]
    s["randomStatInfo"] = [{"index": i, "statName": k, "stat": k, "minValue": f32(lo), "maxValue": f32(hi)}
                           for i, (k, lo, hi) in
                           enumerate([("addAtk", 0.01, 0.05), ("addHp", 0.01, 0.05), ("penetration", 0.005, 0.02),
                                      ("def", 0.005, 0.02), ("extraDmg", 0.01, 0.04), ("bossDmg", 0.01, 0.04),
                                      ("expRatio", 0.02, 0.1), ("goldRatio", 0.02, 0.1)])]
    s["randomStatLockInfo"] = [{"abilityLevel": i, "rate": 1 + (i % 3)} for i in range(12)]
    s["equipInfo"] = equip_rows()
    s["collectionInfo"] = [{"exp": 10 * b, "price": b, "ability": f32(1.01 + 0.002 * b)} for b in range(20)]
    kinds = ["atk", "hp", "heal", "def", "penet"]
    s["collectionStatType"] = [{"index": i, "stat": ("crit" if i == 29 else kinds[i % 5])} for i in range(30)]
    s["auraInfo"] = companion_rows(0.002)
    s["petInfo"] = companion_rows(0.003)
    s["equipReinforceInfo"] = tier_rows(100, 0.1)
    s["nomalEquipReinforceInfo"] = tier_rows(80, 0.05)
    s["criEquipReinforceInfo"] = tier_rows(120, 0.08)
    s["auraReinforceInfo"] = tier_rows(50, 0.2)
    s["petReinforceInfo"] = tier_rows(60, 0.15)
    s["costumeInfo"] = costume_rows(17, 1.01)
    s["skinInfo"] = costume_rows(3, 1.02)
    s["eventSkinInfo"] = costume_rows(8, 1.005)
    s["oldCostumeInfo"] = costume_rows(5, 1.004)
    s["nomalRelicInfo"] = [{"index": k, "title": "r%d" % k, "growthValueRate": f32(v), "maxCount": 200}
                           for k, v in enumerate([0.01, 0.01, 0.001, 0.005, 0.005, 0.01, 0.002, 0.002, 0.001])]
    s["advRelicInfo"] = [{"index": k, "growthValueRate": f32(0.002 + 0.0005 * k), "maxLevel": 500} for k in range(9)]
    s["hextechRelicInfo"] = [{"index": k, "growthValueRate": f32(0.0005 + 0.0001 * k), "maxLevel": 1000}
                             for k in range(7)]
    return s


# ---- records ------------------------------------------------------------------------------------

ZEROS = {"nomalRelicCounts": 9, "advRelicLevels": 9, "hextechRelicLevels": 7, "costumeLevels": 17,
         "skinLevels": 3, "eventSkinLevels": 8, "oldCostumeLevels": 5, "monsterCollectionLevels": 30}
FLAGS = {"isOwnCostumes": 17, "isOwnSkins": 3, "isOwnEventSkins": 8, "isOwnOldCostumes": 5}
EQUIP = ["StaffDatas", "BookDatas", "HatDatas", "GloveDatas", "RobeDatas", "RingDatas", "NecklaceDatas",
         "EarringDatas"]
EQUIP_INDEX = ["equipStaffIndex", "equipBookIndex", "equipHatIndex", "equipGloveIndex", "equipRobeIndex",
               "equipRingIndex", "equipNecklaceIndex", "equipEarringIndex"]
LEVELS = ["level", "soulLevel", "goldAttackLevel", "goldHpLevel", "goldDefLevel", "goldpenetLevel",
          "goldHealLevel", "goldCriPerLv_1", "goldCriPerLv_2", "goldCriPerLv_3", "goldCriPerLv_4",
          "goldCriDmgLv_1", "goldCriDmgLv_2", "goldCriDmgLv_3", "goldCriDmgLv_4", "advGoldAttackLevel",
          "advGoldHpLevel", "advGoldDefLevel", "advGoldPenetLevel", "advGoldHealLevel", "advRelicLevel",
          "hextechRelicLevel", "promotionLevel", "summonSkillLevel", "sumSkillLevel", "combinePresetIndex"]
LEVEL_STAT = ["attackLevel", "hpLevel", "defLevel", "penetLevel", "hpRegenLevel", "extraDmgLevel",
              "bossDmgLevel", "goldRatioLevel"]
PROMO = ["attackLevel", "hpLevel", "basicDmgLevel", "skillDmgLevel", "extraDmgLevel", "bossDmgLevel"]


def fresh():
    """The full stat-relevant state of a fresh record (what PlayerData() holds)."""
    r = {k: 0 for k in LEVELS}
    r["rank"] = "-"
    for k, n in ZEROS.items():
        r[k] = [0] * n
    for k, n in FLAGS.items():
        r[k] = [False] * n
    for k in EQUIP:
        r[k] = []
    for k in EQUIP_INDEX:
        r[k] = -1
    r["AuraDatas"], r["PetDatas"] = [], []
    r["equipAuraIndex"] = -1
    r["equipPets2"] = [-1, -1, -1, -1]
    r["LevelStats"] = []
    r["PromotionStat"] = {k: 0 for k in PROMO}
    r["combinePresetDatas"] = []
    r["AbilityDataPresets"] = []
    r["HextechDatas"] = []
    return r


def mid():
    r = {"level": 60, "soulLevel": 20, "goldAttackLevel": 300, "goldHpLevel": 250, "goldDefLevel": 120,
         "goldpenetLevel": 110, "goldHealLevel": 90, "goldCriPerLv_1": 500, "goldCriPerLv_2": 40,
         "goldCriDmgLv_1": 400, "goldCriDmgLv_2": 10, "promotionLevel": 2, "summonSkillLevel": 30,
         "sumSkillLevel": 55, "rank": "5000",
         "nomalRelicCounts": [30, 20, 10, 5, 5, 8, 12, 12, 15],
         "LevelStats": [{"i": 0, "attackLevel": 100, "hpLevel": 80, "defLevel": 30, "penetLevel": 20,
                         "hpRegenLevel": 10, "extraDmgLevel": 15, "bossDmgLevel": 5, "goldRatioLevel": 8}],
         "PromotionStat": {"attackLevel": 3, "hpLevel": 2, "basicDmgLevel": 1, "skillDmgLevel": 1,
                           "extraDmgLevel": 2, "bossDmgLevel": 1},
         "AbilityDataPresets": [{"i": 0, "lines": [
             {"i": 0, "statType": "addAtk", "grade": "일반"},
             {"i": 1, "statType": "addAtk", "grade": "상급"},
             {"i": 2, "statType": "goldRatio", "grade": "중급"}]}],
         "StaffDatas": [{"i": 0, "level": 10, "isOwn": True}, {"i": 3, "level": 5, "isOwn": True},
                        {"i": 5, "level": 2, "isOwn": False}],
         "BookDatas": [{"i": 1, "level": 4, "isOwn": True}],
         "HatDatas": [{"i": 2, "level": 7, "isOwn": True, "AdvencedUpLevel": 1}],
         "GloveDatas": [{"i": 0, "level": 3, "isOwn": True}],
         "RobeDatas": [{"i": 4, "level": 6, "isOwn": True}],
         "RingDatas": [{"i": 0, "level": 1, "isOwn": True}],
         "equipStaffIndex": 3, "equipBookIndex": 1, "equipHatIndex": 2, "equipGloveIndex": 0,
         "equipRobeIndex": 4, "equipRingIndex": 0,
         "AuraDatas": [{"i": 0, "level": 3, "isOwn": True}, {"i": 16, "level": 2, "isOwn": True}],
         "equipAuraIndex": 0,
         "PetDatas": [{"i": 1, "level": 4, "isOwn": True}, {"i": 19, "level": 3, "isOwn": False}],
         "equipPets2": [1, -1, -1, -1],
         "costumeLevels": [2, 1] + [0] * 15, "isOwnCostumes": [True, True] + [False] * 15,
         "monsterCollectionLevels": [3, 2, 1, 0, 0, 2] + [0] * 24,
         "HextechDatas": [{"i": 0, "slots": [{"i": 0, "index": 0, "statType": "h0", "gradeIndex": 1}]}]}
    return r


def late():
    r = {"level": 400, "soulLevel": 350, "goldAttackLevel": 2000, "goldHpLevel": 2000, "goldDefLevel": 2000,
         "goldpenetLevel": 2000, "goldHealLevel": 2000, "goldCriPerLv_1": 2000, "goldCriPerLv_2": 2000,
         "goldCriPerLv_3": 2000, "goldCriPerLv_4": 2000, "goldCriDmgLv_1": 2000, "goldCriDmgLv_2": 2000,
         "goldCriDmgLv_3": 2000, "goldCriDmgLv_4": 2000, "advGoldAttackLevel": 150, "advGoldHpLevel": 120,
         "advGoldDefLevel": 100, "advGoldPenetLevel": 90, "advGoldHealLevel": 80, "advRelicLevel": 3,
         "hextechRelicLevel": 4, "promotionLevel": 9,     # past the last promotion row
         "summonSkillLevel": 900, "sumSkillLevel": 1250, "combinePresetIndex": 2, "rank": "4",
         "nomalRelicCounts": [150, 120, 100, 90, 80, 70, 60, 50, 100],
         "advRelicLevels": [100, 90, 80, 70, 60, 50, 40, 30, 20],
         "hextechRelicLevels": [200, 150, 100, 90, 80, 70, 60],
         "combinePresetDatas": [{"i": 2, "statPresetIndex": 3, "abilityPresetIndex": 4, "skillPresetIndex": 1}],
         "LevelStats": [{"i": 0, "attackLevel": 1}, {"i": 3, "attackLevel": 400, "hpLevel": 300, "defLevel": 200,
                         "penetLevel": 200, "hpRegenLevel": 100, "extraDmgLevel": 150, "bossDmgLevel": 150,
                         "goldRatioLevel": 100}],
         "PromotionStat": {"attackLevel": 40, "hpLevel": 35, "basicDmgLevel": 20, "skillDmgLevel": 25,
                           "extraDmgLevel": 30, "bossDmgLevel": 30},
         "AbilityDataPresets": [
             {"i": 0, "lines": [{"i": 0, "statType": "addAtk", "grade": "초월급"}]},   # not the active preset
             {"i": 4, "lines": [
                 {"i": 0, "statType": "addAtk", "grade": "초월급"},
                 {"i": 1, "statType": "addHp", "grade": "최상급"},
                 {"i": 2, "statType": "penetration", "grade": "상급"},
                 {"i": 3, "statType": "def", "grade": "중급"},
                 {"i": 4, "statType": "extraDmg", "grade": "일반"},
                 {"i": 5, "statType": "bossDmg", "grade": "전설급"},      # unknown grade
                 {"i": 6, "statType": "expRatio", "grade": "초월급"},
                 {"i": 7, "statType": "goldRatio", "grade": "초월급"},
                 {"i": 8, "statType": "addAtk", "grade": "최상급"},
                 {"i": 9, "statType": "criRate", "grade": "초월급"},      # unknown type
                 {"i": 30, "statType": "addAtk", "grade": "초월급"}]}],   # no lock row at 30
         "AuraDatas": [{"i": i, "level": 10 + i, "isOwn": i % 4 != 3} for i in range(32)],
         "PetDatas": [{"i": i, "level": 5 + i, "isOwn": i % 5 != 4} for i in range(32)],
         "equipAuraIndex": 26, "equipPets2": [24, 27, -1, 31],
         "costumeLevels": [5 + i for i in range(17)], "isOwnCostumes": [i % 3 != 2 for i in range(17)],
         "skinLevels": [10, 20, 30], "isOwnSkins": [True, True, False],
         "eventSkinLevels": [3 * i for i in range(8)], "isOwnEventSkins": [i % 2 == 0 for i in range(8)],
         "oldCostumeLevels": [4, 3, 2, 1, 0], "isOwnOldCostumes": [True, False, True, False, True],
         "monsterCollectionLevels": [min(19, i) for i in range(30)],
         "HextechDatas": [
             {"i": 0, "slots": [{"i": 0, "index": 0, "statType": "h0", "gradeIndex": 4},
                                {"i": 1, "index": 3, "statType": "h3", "gradeIndex": 2},
                                {"i": 2, "index": 5, "statType": "", "gradeIndex": 4}]},   # empty: skipped
             {"i": 7, "slots": [{"i": 3, "index": 0, "statType": "h0", "gradeIndex": 3},
                                {"i": 0, "index": 6, "statType": "h6", "gradeIndex": 0}]},
             {"i": 149, "slots": [{"i": 1, "index": 1, "statType": "h1", "gradeIndex": 1}]}],
         "equipStaffIndex": 41, "equipBookIndex": 40, "equipHatIndex": 37, "equipGloveIndex": 35,
         "equipRobeIndex": 20, "equipRingIndex": 36, "equipNecklaceIndex": 30, "equipEarringIndex": 39}
    for k, kind in enumerate(EQUIP):
        entries = []
        n = 44 if k < 2 else 40
        for i in range(n):
            if i % 3 == 1 and i < 36:
                continue
            own = not (i == 38)                 # an unowned top-grade entry: in M, not in X
            entries.append({"i": i, "level": 20 + (i * 7 + k) % 40, "isOwn": own,
                            "AdvencedUpLevel": (i + k) % 7})
        r[kind] = entries
    return r


def expand(partial):
    r = fresh()
    for k, v in partial.items():
        r[k] = v
    return r


# ---- the formulas -------------------------------------------------------------------------------

GRADES = {"일반": (0.2, 1.01), "중급": (0.4, 1.02), "상급": (0.6, 1.03), "최상급": (0.8, 1.04), "초월급": (1.0, 1.05)}
RAND_TYPES = ["addAtk", "addHp", "penetration", "def", "extraDmg", "bossDmg", "expRatio", "goldRatio"]
ADV_UP = [1, 2, 4, 8, 16, 32, 64]


class Model:
    def __init__(self, sheets, rec):
        self.s, self.r = sheets, rec
        self.key = {t: {row["statType"]: row for row in sheets[t]} for t in
                    ["statInfo", "advStatInfo", "startStat", "levelStatInfo", "promotionStatInfo"]}
        self.infos = {kind: [row for row in sheets["equipInfo"] if row["equipType"] == kind] for kind in
                      ["staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"]}

    # record access with defaults for entries the fixture leaves out
    def entry(self, name, i):
        for e in self.r[name]:
            if e["i"] == i:
                return {"level": e.get("level", 0), "isOwn": e.get("isOwn", False),
                        "AdvencedUpLevel": e.get("AdvencedUpLevel", 0)}
        return {"level": 0, "isOwn": False, "AdvencedUpLevel": 0}

    def preset(self):
        i = self.r["combinePresetIndex"]
        for p in self.r["combinePresetDatas"]:
            if p["i"] == i:
                return p
        return {"statPresetIndex": 0, "abilityPresetIndex": 0}

    def level_stat(self, field):
        i = self.preset()["statPresetIndex"]
        for p in self.r["LevelStats"]:
            if p["i"] == i:
                return p.get(field, 0)
        return 0

    # shared terms
    def n(self, k):
        c = self.r["nomalRelicCounts"][k]
        return self.s["nomalRelicInfo"][k]["growthValueRate"] * c * 1.2 ** (c // 100)

    def A(self, k):
        return 1 + self.s["advRelicInfo"][k]["growthValueRate"] * self.r["advRelicLevels"][k] * 1.2 ** self.r["advRelicLevel"]

    def T(self, table, total):
        rows = self.s[table]
        m = sum(1 for row in rows if row["sumLv"] <= total)
        return rows[min(m, len(rows) - 1)]["abilityValue"]

    def U(self, kind, eq_field, data_field):
        e = self.r[eq_field]
        if e == -1:
            return 0.0
        row = self.infos[kind][e]
        return row["useValue"] + row["useAddValue"] * self.entry(data_field, e)["level"]

    def P(self, key, L):
        rate = self.key["startStat"]["promotionRate"]["startValue"]
        g = self.key["promotionStatInfo"][key]["growthValueRate"]
        return rate ** L * (1 + g * L / 100) * self.H[4]

    def G(self, key, L):
        return self.key["startStat"][key]["startValue"] + self.key["statInfo"][key]["growthValueRate"] * L

    def S(self, key, L):
        return 1 + self.key["levelStatInfo"][key]["growthValue"] * L * self.H[2]

    def R(self, x):
        return 1 + x * self.H[3]

    def V(self, key, L):
        return self.key["advStatInfo"][key]["growthValueRate"] ** L

    # equipment sums
    def O(self, kind, data, second=False):
        total = 0.0
        for i in range(36):
            e = self.entry(data, i)
            if e["isOwn"]:
                row = self.infos[kind][i]
                v, a = (row["ownValue2"], row["ownAddValue2"]) if second else (row["ownValue"], row["ownAddValue"])
                total += (v + a * e["level"]) * ADV_UP[e["AdvencedUpLevel"]]
        return total

    def X(self, kind, data, second=False):
        p = 1.0
        for i in range(36, 40):
            e = self.entry(data, i)
            if e["isOwn"]:
                row = self.infos[kind][i]
                p *= (row["ownAddValue2"] if second else row["ownAddValue"]) ** e["level"] * ADV_UP[e["AdvencedUpLevel"]]
        return p

    def Y(self, kind, data, second=False):
        p = 1.0
        for i in range(40, 44):
            e = self.entry(data, i)
            if e["isOwn"]:
                row = self.infos[kind][i]
                p *= (row["ownAddValue2"] if second else row["ownAddValue"]) ** e["level"]
        return p

    def M(self, kind, data):
        return max(self.infos[kind][i]["useValue"] + self.infos[kind][i]["useAddValue"] * self.entry(data, i)["level"]
                   for i in range(36, 40))

    def u(self, kind, eq_field, data):
        e = self.r[eq_field]
        if e == -1:
            return 0.0
        if e >= 40:
            return self.M(kind, data)
        return self.U(kind, eq_field, data)

    def owned_sum(self, field):
        total = 0.0
        for sheet, flags in [("costumeInfo", "isOwnCostumes"), ("skinInfo", "isOwnSkins"),
                             ("eventSkinInfo", "isOwnEventSkins"), ("oldCostumeInfo", "isOwnOldCostumes")]:
            for i, own in enumerate(self.r[flags]):
                if own:
                    total += self.s[sheet][i][field]
        return total

    def run(self):
        s, r = self.s, self.r
        out = {}
        # 1 hextech relic factors, stored as floats
        self.H = [f32(1 + s["hextechRelicInfo"][k]["growthValueRate"] * r["hextechRelicLevels"][k]
                      * 1.5 ** r["hextechRelicLevel"]) for k in range(7)]
        # 2 random abilities of the active preset
        bonus = {t: 0.0 for t in RAND_TYPES}
        mult = {t: 1.0 for t in RAND_TYPES[:6]}
        lines = []
        for p in r["AbilityDataPresets"]:
            if p["i"] == self.preset()["abilityPresetIndex"]:
                lines = p["lines"]
        for line in lines:
            j = line["i"]
            pos, q = GRADES.get(line["grade"], (0.0, 1.0))
            t = line["statType"]
            if t not in RAND_TYPES or j >= len(s["randomStatLockInfo"]):
                continue
            row = s["randomStatInfo"][RAND_TYPES.index(t)]
            bonus[t] += (row["minValue"] + pos * (row["maxValue"] - row["minValue"])) * s["randomStatLockInfo"][j]["rate"]
            if t in mult:
                mult[t] *= q
        for t in mult:
            bonus[t] *= mult[t]
        self.rand = bonus
        # 3 integrated levels
        sums = []
        for k, data in enumerate(EQUIP):
            n = 40
            sums.append(sum(self.entry(data, i)["level"] for i in range(n)))
        aura_sum = sum(self.entry("AuraDatas", i)["level"] for i in range(32))
        pet_sum = sum(self.entry("PetDatas", i)["level"] for i in range(32))

        # 4 costumes and skins
        def f(sheet, levels, i):
            return s[sheet][i]["addValue"] ** r[levels][i]
        sk = {"atk": 1.0, "hp": 1.0, "def": 1.0, "penet": 1.0}
        for i in range(17):
            v = f("costumeInfo", "costumeLevels", i)
            sk["atk"] *= v
            if i in (0, 1, 2, 3, 6, 9, 10, 11, 12):
                sk["hp"] *= v
            if i in (5, 8, 13, 15):
                sk["penet"] *= v
            if i in (4, 7, 14, 16):
                sk["def"] *= v
        drop_stone = f("skinInfo", "skinLevels", 0)
        skin_extra = f("skinInfo", "skinLevels", 1)
        drop_dice = f("skinInfo", "skinLevels", 2)
        for i in range(8):
            v = f("eventSkinInfo", "eventSkinLevels", i)
            sk["atk"] *= v
            if i == 4:
                sk["def"] *= v
            if i == 5:
                sk["penet"] *= v
            if i in (6, 7):
                sk["hp"] *= v
        for i in range(5):
            v = f("oldCostumeInfo", "oldCostumeLevels", i)
            sk["atk"] *= v
            sk["hp"] *= v
        for k in sk:
            sk[k] *= self.H[0]
        skin_extra *= self.H[0]

        # 5 auras, pets, collection, hextech abilities
        def rng(a, b):
            return list(range(a, b + 1))
        aura_table = {"atk": (rng(24, 31), []), "hp": (rng(0, 3), rng(20, 23) + [28]),
                      "heal": (rng(4, 7), rng(16, 19) + [29]), "def": (rng(8, 11), [24, 26, 30]),
                      "penet": (rng(12, 15), [25, 27, 31]), "nomal": ([16], []), "boss": ([17], []),
                      "relic": ([18], []), "advRelic": ([19], []), "promotion": ([20], []),
                      "ability": ([21], []), "basic": ([22], []), "skill": ([23], [])}
        pet_table = {"atk": (rng(24, 31), [27]), "hp": (rng(0, 3) + [16, 17], [28]),
                     "heal": (rng(4, 7) + [18, 19], [29]), "def": (rng(8, 11) + [20, 21], [30]),
                     "penet": (rng(12, 15) + [22, 23], [31])}

        def owned_factor(sheet, data, table):
            res = {}
            for name, (first, second) in table.items():
                v = 1.0
                for idx, field in [(i, "ownAddValue") for i in first] + [(i, "ownAddValue2") for i in second]:
                    e = self.entry(data, idx)
                    if e["isOwn"]:
                        v *= s[sheet][idx][field] ** e["level"]
                res[name] = v
            return res
        aura = owned_factor("auraInfo", "AuraDatas", aura_table)
        pet = owned_factor("petInfo", "PetDatas", pet_table)
        coll = {k: 1.0 for k in ["atk", "hp", "heal", "def", "penet"]}
        for i in range(30):
            p = 1.0
            for b in range(r["monsterCollectionLevels"][i]):
                p *= s["collectionInfo"][b]["ability"]
            stat = s["collectionStatType"][i]["stat"]
            if stat in coll:
                coll[stat] += p - 1
        for k in coll:
            coll[k] *= self.H[1]
        hexa = [1.0] * 7
        for stage in r["HextechDatas"]:
            for slot in stage["slots"]:
                if slot["statType"]:
                    hexa[slot["index"]] *= s["hextechAbility"][slot["index"]]["statValues"][slot["gradeIndex"]]

        # 6 final stats
        promo = r["PromotionStat"]
        prow = s["promotionInfo"][min(r["promotionLevel"], len(s["promotionInfo"]) - 1)]["abilityRate"]
        soul = 1 + r["soulLevel"] * 0.01
        ls = self.level_stat
        pooled = sum(self.O(k, d) for k, d in [("staff", "StaffDatas"), ("book", "BookDatas"), ("ring", "RingDatas"),
                                               ("necklace", "NecklaceDatas"), ("earring", "EarringDatas")])
        E = (1 + aura["advRelic"] * pooled / 100 * (self.A(0) + self.A(1) + self.A(5) + self.A(6) + self.A(7))
             + self.u("staff", "equipStaffIndex", "StaffDatas") * (1 + self.T("equipReinforceInfo", sums[0])) / 100 * self.A(0))
        C = 1 + self.owned_sum("ownAtkValue")
        ea = r["equipAuraIndex"]
        Ua = 0.0 if ea == -1 else s["auraInfo"][ea]["useValue"] + s["auraInfo"][ea]["useAddValue"] * self.entry("AuraDatas", ea)["level"]
        Q = 1.0
        for p in r["equipPets2"]:
            if p >= 0:
                Q *= s["petInfo"][p]["useValue"] + s["petInfo"][p]["useAddValue"] * self.entry("PetDatas", p)["level"]
        Q *= 1 + self.T("petReinforceInfo", pet_sum)
        X5 = 1.0
        for k, d in [("staff", "StaffDatas"), ("book", "BookDatas"), ("ring", "RingDatas"), ("necklace", "NecklaceDatas"),
                     ("earring", "EarringDatas")]:
            X5 *= self.X(k, d)
        atk = (aura["relic"] * aura["ability"] * aura["promotion"] * self.P("atk", promo["attackLevel"]) * prow
               * self.G("atk", r["goldAttackLevel"]) * self.S("atk", ls("attackLevel")) * E * self.R(bonus["addAtk"])
               * C * (1 + self.n(0)) * f32(1.01) ** r["soulLevel"] * sk["atk"] * self.V("adv_atk", r["advGoldAttackLevel"])
               * X5 * (1 + Ua * (1 + self.T("auraReinforceInfo", aura_sum)) / 100) * aura["atk"] * coll["atk"]
               * hexa[0] * self.Y("staff", "StaffDatas") * pet["atk"] * Q)
        hp = (self.P("hp", promo["hpLevel"]) * self.G("hp", r["goldHpLevel"]) * self.S("hp", ls("hpLevel"))
              * (1 + (self.U("hat", "equipHatIndex", "HatDatas") * (1 + self.T("nomalEquipReinforceInfo", sums[2]))
                      + self.O("hat", "HatDatas")) / 100 * self.A(2))
              * prow * self.R(bonus["addHp"]) * (1 + self.n(1)) * soul * sk["hp"] * self.V("adv_hp", r["advGoldHpLevel"])
              * self.X("hat", "HatDatas") * aura["hp"] * coll["hp"] * hexa[1] * self.Y("book", "BookDatas") * pet["hp"])
        heal = (self.P("hp", promo["hpLevel"]) * prow * self.R(bonus["addHp"]) * self.G("hpRegen", r["goldHealLevel"])
                * self.S("hpRegen", ls("hpRegenLevel"))
                * (1 + (self.O("hat", "HatDatas", True) * self.A(2) + self.O("glove", "GloveDatas", True) * self.A(3)
                        + self.O("robe", "RobeDatas", True) * self.A(4)) / 100)
                * (1 + self.n(5)) * soul * sk["hp"] * self.V("adv_heal", r["advGoldHealLevel"])
                * self.X("hat", "HatDatas", True) * self.X("glove", "GloveDatas", True) * self.X("robe", "RobeDatas", True)
                * aura["heal"] * coll["heal"] * hexa[2] * self.Y("book", "BookDatas") * pet["heal"])
        de = (self.R(bonus["def"]) * self.G("def", r["goldDefLevel"]) * self.S("def", ls("defLevel"))
              * (1 + (self.U("robe", "equipRobeIndex", "RobeDatas") * (1 + self.T("nomalEquipReinforceInfo", sums[4]))
                      + self.O("robe", "RobeDatas")) / 100 * self.A(4))
              * soul * sk["def"] * self.V("adv_def", r["advGoldDefLevel"]) * self.X("robe", "RobeDatas") * aura["def"]
              * coll["def"] * hexa[5] * self.Y("book", "BookDatas", True) * pet["def"])
        pe = (self.R(bonus["penetration"]) * self.G("penet", r["goldpenetLevel"]) * self.S("penet", ls("penetLevel"))
              * (1 + (self.U("glove", "equipGloveIndex", "GloveDatas") * (1 + self.T("nomalEquipReinforceInfo", sums[3]))
                      + self.O("glove", "GloveDatas")) / 100 * self.A(3))
              * soul * sk["penet"] * self.V("adv_penet", r["advGoldPenetLevel"]) * self.X("glove", "GloveDatas")
              * aura["penet"] * coll["penet"] * hexa[6] * self.Y("staff", "StaffDatas", True) * pet["penet"])
        atk_vol = f32(s["nomalRelicInfo"][2]["growthValueRate"] * r["nomalRelicCounts"][2] * 4 / 10 + 0.6)
        cri = []
        for k in range(1, 5):
            row = self.key["statInfo"]["criRate_%d" % k]
            cri.append(f32(row["growthValueRate"] * r["goldCriPerLv_%d" % k] + row["startValue"]))
        cri.append(0.0 if r["equipStaffIndex"] < 40 else f32(self.U("staff", "equipStaffIndex", "StaffDatas")))
        steps = (r["sumSkillLevel"] + 2 * r["summonSkillLevel"]) // 100
        skill = self.P("skillDmg", promo["skillDmgLevel"]) * aura["skill"] * 1.115 ** steps * self.H[6]
        basic = (self.P("basicDmg", promo["basicDmgLevel"]) * aura["basic"] * 1.115 ** steps * self.H[5]
                 * s["petInfo"][19]["ownAddValue2"] ** self.entry("PetDatas", 19)["level"])
        rate = self.key["startStat"]["promotionRate"]["startValue"]

        def dmg_terms(key, promo_level, ls_level):
            g = self.key["promotionStatInfo"][key]["growthValueRate"]
            row = self.key["levelStatInfo"][key]
            return ((1 + rate ** promo_level * g * promo_level / 100 * self.H[4])
                    * (1 + (row["growthValue"] * ls_level + row["startValue"]) * self.H[2]))
        extra = (aura["nomal"] * skin_extra * dmg_terms("extraDmg", promo["extraDmgLevel"], ls("extraDmgLevel"))
                 * self.R(bonus["extraDmg"]) * (1 + self.n(3)) * hexa[3])
        boss = (aura["boss"] * dmg_terms("bossDmg", promo["bossDmgLevel"], ls("bossDmgLevel"))
                * self.R(bonus["bossDmg"]) * (1 + self.n(4)) * self.A(8) * hexa[4])
        lsg = self.key["levelStatInfo"]["goldRatio"]
        gold = (bonus["goldRatio"] + self.key["startStat"]["goldRatio"]["startValue"] + lsg["growthValue"] * ls("goldRatioLevel")
                + lsg["startValue"] + self.n(7) + self.owned_sum("ownGoldValue"))
        tier = rank_tier(r["rank"])
        ranking = 0.0 if tier is None else f32(0.02 * (tier + 1))
        exp = (bonus["expRatio"] + 1 + self.n(6)) * (ranking + 1)

        def b(k):
            row = self.key["statInfo"]["criDmg_%d" % k]
            L = r["goldCriDmgLv_%d" % k]
            return row["growthValueRate2"] ** L + row["growthValueRate"] * L
        cri_tier = "criEquipReinforceInfo"
        d1 = b(1) + self.u("book", "equipBookIndex", "BookDatas") * (1 + self.T(cri_tier, sums[1])) / 100 * self.A(1)
        d2 = d1 * (b(2) + self.U("ring", "equipRingIndex", "RingDatas") * (1 + self.T(cri_tier, sums[5])) / 100 * self.A(5))
        d3 = d2 * (b(3) + self.U("necklace", "equipNecklaceIndex", "NecklaceDatas") * (1 + self.T(cri_tier, sums[6])) / 100 * self.A(6))
        d4 = d3 * (b(4) + self.U("earring", "equipEarringIndex", "EarringDatas") * (1 + self.T(cri_tier, sums[7])) / 100 * self.A(7))
        if r["equipStaffIndex"] < 40:
            m = 0.0
        elif r["equipBookIndex"] < 40:
            m = 1000.0
        else:
            m = 1000 * self.U("book", "equipBookIndex", "BookDatas") / 100
        d5 = d4 * (1 + m / 100)
        cooldown = f32(1 - s["nomalRelicInfo"][8]["growthValueRate"] * r["nomalRelicCounts"][8])
        crit_levels = sum(r["goldCriPerLv_%d" % k] for k in range(1, 5))
        power = ((atk + hp + heal + pe * 10 + de * 10) * (atk_vol + 0.4) * skill * basic * extra * boss
                 * (crit_levels / 100 + 1) * ((d5 - 1) * 10 + 1) * (cri[4] + 1))

        out.update({"atk": atk, "hp": hp, "hpRegen": heal, "def": de, "penetration": pe, "atk_vol": atk_vol,
                    "criPer_1": cri[0], "criPer_2": cri[1], "criPer_3": cri[2], "criPer_4": cri[3], "criPer_5": cri[4],
                    "skillDmg": skill, "basicDmg": basic, "extraDmg": extra, "bossDmg": boss,
                    "goldCountRatio": gold, "expRatio": exp, "rankingExpRatio": ranking, "lastDmg": 1.0,
                    "criDmg_1": d1, "criDmg_2": d2, "criDmg_3": d3, "criDmg_4": d4, "criDmg_5": d5,
                    "cooldown": cooldown, "power": power,
                    "equipSumLevels": sums, "auraSumLevel": aura_sum, "petSumLevel": pet_sum,
                    "skinAbilityDropStone": drop_stone, "skinAbilityDropDice": drop_dice, "skinExtraDmg": skin_extra})
        for v in out.values():
            for x in (v if isinstance(v, list) else [v]):
                assert math.isfinite(x) and abs(x) < 1e300, out
        return out


def rank_tier(text):
    if text == "-" or not (text.lstrip("-").isdigit() and text.count("-") <= 1 and not text.startswith("--")):
        return None
    r = int(text)
    bands = [(1, 14), (2, 13), (3, 12), (10, 11), (30, 10), (70, 9), (100, 8), (200, 7), (400, 6), (700, 5),
             (1000, 4), (2000, 3), (4000, 2), (7000, 1), (9999, 0)]
    if r <= 0:
        return 11
    for top, tier in bands:
        if r <= top:
            return tier
    return None


def main():
    os.makedirs(OUT, exist_ok=True)
    sheets = make_sheets()
    records = {"fresh": {}, "mid": mid(), "late": late()}
    expected = {name: Model(sheets, expand(rec)).run() for name, rec in records.items()}

    def write(name, value):
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
            json.dump(value, fh, ensure_ascii=False, indent=1)
            fh.write("\n")
    write("sheets.json", {k: {"Items": v} for k, v in sheets.items()})
    for name, rec in records.items():
        write(name + ".json", rec)
    write("expected.json", expected)


if __name__ == "__main__":
    main()
