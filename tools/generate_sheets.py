#!/usr/bin/env python3
"""Writes the 57 data sheets to assets/sheets/<Name>/<Name>.json.

The sheets are generated so that the values that depend on each other (tier thresholds and the
highest reachable levels, unlock rules and the guide-mission count, costume names in promotion
rewards, pass pages and pass products) stay consistent. Edit the balance here and run
    python3 tools/generate_sheets.py            # writes the sheets
    python3 tools/generate_sheets.py --check    # exit status 1 when a committed sheet differs
then commit the output. Standard library only. The balance choices are summarised in
assets/sheets/README.md.

Sections: helpers - stats - collectibles - dungeons - missions and guides - shop - main
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sheets")

# ---- helpers ---------------------------------------------------------------------------


def r(x, digits=4):
    """Rounds a balance value so the sheet shows a tidy decimal."""
    return round(float(x), digits)


def sheet_text(rows):
    """One record per line: compact for the loader, readable in a diff."""
    lines = [json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows]
    return '{"Items":[\n' + ",\n".join(lines) + "\n]}\n"


def write_sheet(name, rows):
    folder = os.path.join(OUT, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(sheet_text(rows))


def differs(name, rows):
    path = os.path.join(OUT, name, name + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read() != sheet_text(rows)
    except OSError:
        return True


EQUIP_KINDS = ["staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"]
EQUIP_KIND_NAMES = {"staff": "스태프", "book": "마도서", "hat": "모자", "glove": "장갑", "robe": "로브",
                    "ring": "반지", "necklace": "목걸이", "earring": "귀걸이"}
# Four items per grade; 36-39 the top grade, 40-43 the special staff and book items.
# The equipment screen names an item's grade by its place in the ladder.
EQUIP_BANDS = [(8, "일반"), (16, "고급"), (20, "희귀"), (24, "영웅"), (28, "전설"), (32, "신화"), (36, "초월"),
               (40, "영혼"), (44, "지옥")]


def equip_band(i):
    return next(name for below, name in EQUIP_BANDS if i < below)
PET_GRADES = ["일반", "고급", "희귀", "영웅", "전설", "신화", "초월", "영혼"]

# ---- stats -----------------------------------------------------------------------------


def start_stat():
    return [
        {"statType": "atk", "statName": "공격력", "startValue": 10},
        {"statType": "hp", "statName": "체력", "startValue": 100},
        {"statType": "def", "statName": "방어력", "startValue": 10},
        {"statType": "penet", "statName": "관통력", "startValue": 10},
        {"statType": "hpRegen", "statName": "체력 회복", "startValue": 5},
        {"statType": "goldRatio", "statName": "골드 획득량", "startValue": 1},
        {"statType": "promotionRate", "statName": "승급 성장률", "startValue": 1.001},
    ]


CRIT_MAXLV = 2000   # the crit-rate tiers unlock one another at exactly this level


def stat_info():
    rows = []

    def add(stat_type, name, start, growth, growth2, price, price_rate, maxlv):
        rows.append({"id": len(rows), "statType": stat_type, "statName": name, "startValue": start,
                     "growthValueRate": growth, "growthValueRate2": growth2, "startPrice": price,
                     "growrhPriceRate": price_rate, "maxlv": maxlv, "imagePath": "UI/Ability/" + stat_type})

    add("atk", "공격력", 10, 4, 0, 50, 1.25, 200000)
    add("hp", "체력", 100, 40, 0, 50, 1.25, 200000)
    add("hpRegen", "체력 회복", 5, 2, 0, 60, 1.25, 100000)
    add("def", "방어력", 10, 1, 0, 80, 1.3, 50000)
    add("penet", "관통력", 10, 1, 0, 80, 1.3, 50000)
    add("atk_vol", "최소 데미지", 0, 0.001, 0, 1000, 1.5, 100)
    for k in range(1, 5):
        # Chance in percent: 0.05 per level reaches 100 at the cap.
        add("criRate_%d" % k, "%d단 치명타 확률" % k, 0, 0.05, 0, 1000 * 10 ** (k - 1), 1.5, CRIT_MAXLV)
    for k in range(1, 5):
        add("criDmg_%d" % k, "%d단 치명타 피해" % k, 0, 0.01 * k, 1.0005, 1000 * 10 ** (k - 1), 1.5, CRIT_MAXLV)
    return rows


def adv_stat_info():
    names = [("adv_atk", "고급 공격력"), ("adv_hp", "고급 체력"), ("adv_def", "고급 방어력"),
             ("adv_heal", "고급 체력 회복"), ("adv_penet", "고급 관통력")]
    rows = []
    for i, (stat_type, name) in enumerate(names):
        row = {"index": i, "statType": stat_type, "statName": name, "startValue": 0, "growthValueRate": 1.002}
        caps = [250 * k for k in range(1, 41)]          # absolute, rising
        for k in range(1, 21):
            suffix = "" if k == 1 else str(k)
            if k <= 11:
                # Tiers 9-11 take startPrice8 x 100^(k-8); the sheet writes the same value.
                row["startPrice" + suffix] = 1e6 * 100 ** (k - 1)
            row["growthPriceRate" + suffix] = r(1.001 + 0.0001 * (k - 1))
            row["maxlv" + suffix] = caps[k - 1]
        row["fixGrowthPriceRate"] = 1.003
        for k in range(21, 41):
            row["maxlv%d" % k] = caps[k - 1]
        rows.append(row)
    return rows


def level_stat_info():
    spec = [("atk", "공격력", 0.01, 1, 1000), ("hp", "체력", 0.01, 1, 1000), ("def", "방어력", 0.01, 1, 1000),
            ("hpRegen", "체력 회복", 0.01, 1, 1000), ("penet", "관통력", 0.01, 1, 1000),
            ("extraDmg", "일반 몬스터 피해", 0.01, 2, 500), ("bossDmg", "보스 피해", 0.01, 2, 500),
            ("goldRatio", "골드 획득량", 0.01, 2, 500)]
    return [{"id": i, "statType": t, "statName": n, "startValue": 0, "growthValue": g, "price": p, "maxlv": m}
            for i, (t, n, g, p, m) in enumerate(spec)]


def promotion_stat_info():
    spec = [("atk", "승급 공격력"), ("hp", "승급 체력"), ("basicDmg", "기본 공격 피해"), ("skillDmg", "스킬 피해"),
            ("extraDmg", "일반 몬스터 피해"), ("bossDmg", "보스 피해")]
    return [{"id": i, "statType": t, "statName": n, "startValue": 0, "growthValueRate": 1, "price": 10}
            for i, (t, n) in enumerate(spec)]


def hextech_ability():
    spec = [("공격력", "atk"), ("체력", "hp"), ("체력 회복", "heal"), ("일반 몬스터 피해", "extraDmg"),
            ("보스 피해", "bossDmg"), ("방어력", "def"), ("관통력", "penet")]
    return [{"index": i, "statName": n, "statType": t, "statValues": [1.05, 1.1, 1.2, 1.35, 1.5]}
            for i, (n, t) in enumerate(spec)]


HEXTECH_TOWER_FLOORS = 300


def hextech_stat_info():
    return [{"abilityLevel": i // 5 + 1, "towerIndex": 2 * i} for i in range(150)]


def random_stat_info():
    spec = [("추가 공격력", "addAtk", 0.01, 0.05), ("추가 체력", "addHp", 0.01, 0.05), ("관통력", "penetration", 0.01, 0.05),
            ("방어력", "def", 0.01, 0.05), ("일반 몬스터 피해", "extraDmg", 0.01, 0.04), ("보스 피해", "bossDmg", 0.01, 0.04),
            ("경험치 획득량", "expRatio", 0.01, 0.03), ("골드 획득량", "goldRatio", 0.01, 0.03)]
    return [{"index": i, "statName": n, "stat": s, "minValue": lo, "maxValue": hi} for i, (n, s, lo, hi) in enumerate(spec)]


TOWER_FLOORS = 600


def random_stat_lock_info():
    # One row per ability slot; the first three are open from the start.
    return [{"abilityLevel": i // 10 + 1, "towerIndex": max(0, i - 2), "rate": 1 + i // 100, "price": 1 + i // 50}
            for i in range(600)]


COLLECTION_LEVELS = 50


def collection_info():
    return [{"exp": int(10 * (b + 1) ** 1.5), "price": 100 * (b + 1), "ability": 1.05} for b in range(COLLECTION_LEVELS)]


def collection_stat_type():
    stats = [("atk", "공격력"), ("hp", "체력"), ("heal", "체력 회복"), ("def", "방어력"), ("penet", "관통력")]
    return [{"index": i, "stat": stats[i % 5][0], "statType": stats[i % 5][1]} for i in range(30)]


# Skill level caps at transcend levels 0-3.
SKILL_LOCK_LEVELS = [100, 150, 200, 250]

SKILL_NAMES = ["파이어볼", "아이스 스피어", "라이트닝", "메테오", "블리자드", "체인 라이트닝", "화염 폭풍", "얼음 감옥",
               "천둥 심판", "암흑 구체", "신성한 빛", "별의 낙하", "차원 붕괴", "마력 폭주"]


def skill_info():
    rows = []
    for i, name in enumerate(SKILL_NAMES):
        rows.append({"index": i, "type": "active", "skillName": name,
                     "skillInfo": "공격력의 {0}% 피해\n다음 레벨: {1}%",
                     "skillInfo2": "공격력의 {0}% 피해",
                     "cooltime": 8 + 2 * i, "useValue": 300 + 150 * i, "addValue": 10 + 5 * i,
                     "upgradeCost": 100 + 50 * i, "addUpgradeCost": 10 + 5 * i,
                     # the cap after the last transcend step, then the caps of summon grades 10-13
                     "maxLevel": SKILL_LOCK_LEVELS[-1], "maxLevel2": 300, "maxLevel3": 350, "maxLevel4": 400,
                     "maxLevel5": 450})
    return rows


SUMMON_GRADES = ["F", "E", "D", "C", "B", "A", "S", "SS", "SSS", "R", "SR", "SSR", "UR", "LR"]


def summon_skill_info():
    rows = []
    total = 0
    for g, grade in enumerate(SUMMON_GRADES):
        total += 100 * (g + 1)
        rows.append({"index": g, "grade": grade, "skillName": "정령 %s" % grade,
                     "skillInfo": "공격력의 {0}% 피해\n다음: {1}%", "skillInfo2": "공격력의 {0}% 피해",
                     "skillInfo3": "최대 %d명의 적을 공격합니다." % (1 + g // 2),
                     "attackRange": 3 + g // 3, "attackFloor": 1 + g // 5, "maxEnemy": 1 + g // 2,
                     "maxHit": "%d회" % (1 + g // 4), "useValue": 100 + 50 * g, "addValue": 2 + g,
                     "upgradeCost": 10 + 5 * g, "addUpgradeCost": 1 + g,
                     "sumLevel": total, "equipIndex": min(39, 4 + 2 * g)})
    return rows


def transcend_skill_info():
    rows = []
    for i, name in enumerate(SKILL_NAMES):
        kinds = [EQUIP_KINDS[(i + s) % 8] for s in range(3)]
        rows.append({"index": i, "skillName": name,
                     "skillInfo": ["피해량이 20% 증가합니다.", "피해량이 50% 증가합니다.", "피해량이 100% 증가합니다."],
                     "equipTypes": kinds, "equipIndexs": [24, 28, 32], "maxLevel": 3,
                     "lockLevel": SKILL_LOCK_LEVELS})
    return rows

# ---- collectibles ----------------------------------------------------------------------


def equip_limit(i):
    return 100 + 50 * (i // 4)


def adv_gates(limit):
    """Six ascending reinforce levels, all above 0 and below the cap."""
    return [limit * k // 7 for k in range(1, 7)]


EQUIP_OWN = {   # kind -> (own stat, second own stat of 0-39, use stat)
    "staff": ("공격력", "-", "공격력"),
    "book": ("공격력", "-", "치명타 피해"),
    "hat": ("체력", "체력 회복", "체력"),
    "glove": ("관통력", "체력 회복", "관통력"),
    "robe": ("방어력", "체력 회복", "방어력"),
    "ring": ("공격력", "-", "치명타 피해"),
    "necklace": ("공격력", "-", "치명타 피해"),
    "earring": ("공격력", "-", "치명타 피해"),
}


def equip_info():
    rows = []
    for kind in EQUIP_KINDS:
        count = 44 if kind in ("staff", "book") else 40
        own, own2, use = EQUIP_OWN[kind]
        for i in range(count):
            grade = i // 4
            limit = equip_limit(i)
            row = {"index": i, "equipType": kind, "equipGrade": equip_band(i),
                   "equipName": "%s %s %d" % (equip_band(i), EQUIP_KIND_NAMES[kind], i % 4 + 1),
                   "ownStat": own, "ownStatInfo": "%"}
            if i < 36:
                base = 5 * 1.3 ** i
                row.update({"ownValue": r(base, 2), "ownAddValue": r(base / 10, 3)})
                second = own2
                row.update({"ownStat2": second, "ownStatInfo2": "%" if second != "-" else "",
                            "ownValue2": r(base / 2, 2) if second != "-" else 0,
                            "ownAddValue2": r(base / 20, 3) if second != "-" else 0})
                row.update({"useStat": use, "useStatInfo": "%", "useValue": r(2 * base, 2),
                            "useAddValue": r(base / 5, 3)})
            elif i < 40:
                # Top grade: owned effects are factors per level.
                row.update({"ownValue": 0, "ownAddValue": r(1.002 + 0.0005 * (i - 36)),
                            "ownStat2": own2, "ownStatInfo2": "%" if own2 != "-" else "",
                            "ownValue2": 0, "ownAddValue2": r(1.001 + 0.0005 * (i - 36)) if own2 != "-" else 0,
                            "useStat": use, "useStatInfo": "%", "useValue": r(5000 * 1.5 ** (i - 36), 2),
                            "useAddValue": r(100 * 1.5 ** (i - 36), 2)})
            else:
                # Special items: the staff's use value is the fifth crit tier's chance in percent.
                second = {"staff": "관통력", "book": "방어력"}[kind]
                use40 = {"staff": "5단 치명타 확률", "book": "치명타 피해"}[kind]
                use_value = 5 + 5 * (i - 40) if kind == "staff" else r(20000 * 1.5 ** (i - 40), 2)
                use_add = 0.01 if kind == "staff" else r(200 * 1.5 ** (i - 40), 2)
                row.update({"ownValue": 0, "ownAddValue": r(1.003 + 0.0005 * (i - 40)),
                            "ownStat2": second, "ownStatInfo2": "%", "ownValue2": 0,
                            "ownAddValue2": r(1.002 + 0.0005 * (i - 40)),
                            "useStat": use40, "useStatInfo": "%", "useValue": use_value, "useAddValue": use_add})
            decomposable = 24 <= i < 40
            row.update({"limitLv": limit, "upgradeCost": 10 * (grade + 1), "upgradeAddCost": grade + 1,
                        "materialCount": 4, "stoneCount": 10 * (i - 23) if decomposable else 0,
                        "etherCount": 1 if i >= 40 else 0,
                        "advenceUpCount": [1, 3 + grade], "advenceUp": [2, 4, 8, 16, 32, 64],
                        "advUpLevel": adv_gates(limit)})
            rows.append(row)
    return rows


def equip_max_total(kind):
    count = 44 if kind in ("staff", "book") else 40
    return sum(equip_limit(i) for i in range(count))


def companion_limit(i):
    return 100 + 20 * (i // 4)


PET_NAMES = ["슬라임", "박쥐", "고블린", "늑대", "여우", "올빼미", "골렘", "유니콘"]
AURA_NAMES = ["불꽃", "얼음", "번개", "바람", "대지", "빛", "어둠", "혼돈"]


def companion_info(kind):
    rows = []
    for i in range(32):
        grade = PET_GRADES[i // 4]
        limit = companion_limit(i)
        if kind == "pet":
            if 12 <= i <= 18 or 20 <= i <= 26:
                skill = i - 12 if i <= 18 else i - 13
                second = "%s 피해" % SKILL_NAMES[skill]
            elif i == 19:
                second = "기본 공격 피해"
            else:
                second = "체력"
            name = "%s %s" % (grade, PET_NAMES[i % 8])
        else:
            second = "보스 피해" if i % 2 else "일반 몬스터 피해"
            name = "%s의 오라 %d" % (AURA_NAMES[i % 8], i // 8 + 1)
        row = {"index": i, "equipGrade": grade, "equipName": name,
               "ownStat": "공격력", "ownStatInfo": "%", "ownValue": 0, "ownAddValue": r(1.001 + 0.0002 * i),
               "ownStat2": second, "ownStatInfo2": "%", "ownValue2": 0, "ownAddValue2": r(1.0005 + 0.0001 * i)}
        if kind == "pet":
            # Equipped pets multiply attack by use + add x level.
            row.update({"useStat": "공격력 배율", "useStatInfo": "배", "useValue": r(1.05 + 0.05 * (i // 4), 2),
                        "useAddValue": 0.01})
        else:
            row.update({"useStat": "공격력", "useStatInfo": "%", "useValue": 10 + 5 * (i // 4), "useAddValue": 1})
        row.update({"limitLv": limit, "upgradeCost": 5 + i, "materialCount": 4})
        if kind == "pet":
            row["petStoneCount"] = float(5 * (i - 15)) if 16 <= i <= 27 else 0.0
        else:
            row["auraStoneCount"] = float(5 * (i - 19)) if 20 <= i <= 27 else 0.0
        row["advUpLevel"] = adv_gates(limit)
        rows.append(row)
    return rows


def companion_max_total():
    return sum(companion_limit(i) for i in range(32))


def tiers(max_total, step, value_step):
    """Total-level bonus tiers. Row m applies once m thresholds are reached; row 0 is neutral and
    the last row's threshold lies past the highest reachable total."""
    thresholds = list(range(step, max_total + 1, step))
    thresholds.append(max_total + 1)
    return [{"index": m, "sumLv": t, "abilityValue": r(value_step * m)} for m, t in enumerate(thresholds)]


def nomal_relic_info():
    spec = [("공격력 유물", "공격력 {0}% 증가", 0.01, 1000), ("체력 유물", "체력 {0}% 증가", 0.01, 1000),
            ("최소 데미지 유물", "최소 데미지 {0}% 증가", 0.01, 100), ("일반 몬스터 유물", "일반 몬스터 피해 {0}% 증가", 0.005, 1000),
            ("보스 유물", "보스 피해 {0}% 증가", 0.005, 1000), ("회복 유물", "체력 회복 {0}% 증가", 0.01, 1000),
            ("경험치 유물", "경험치 획득량 {0}% 증가", 0.005, 1000), ("골드 유물", "골드 획득량 {0}% 증가", 0.005, 1000),
            ("쿨타임 유물", "스킬 쿨타임 {0}% 감소", 0.003, 100)]
    return [{"index": i, "title": t, "info": f, "growthValueRate": g, "maxCount": m} for i, (t, f, g, m) in enumerate(spec)]


# The level from which a row shows MAX: the level caps.
ADV_RELIC_MAX = 500
HEXTECH_RELIC_MAX = 1000


def adv_relic_info():
    titles = ["스태프", "마도서", "모자", "장갑", "로브", "반지", "목걸이", "귀걸이", "보스 피해"]
    return [{"index": i, "title": "고급 %s 유물" % t, "info": "%s 효과 {0}%% 증가" % t, "growthValueRate": 0.01,
             "maxLevel": ADV_RELIC_MAX} for i, t in enumerate(titles)]


def hextech_relic_info():
    titles = ["코스튬", "몬스터 도감", "레벨 능력치", "랜덤 능력치", "승급 능력치", "기본 공격", "스킬"]
    # "_150" is left out on purpose: the loader starts it at 15000.
    return [{"index": i, "title": "Lv.{0} 마법공학 %s 유물" % t, "info": "%s 효과 {0}%% 증가" % t,
             "growthValueRate": 0.01, "maxLevel": HEXTECH_RELIC_MAX} for i, t in enumerate(titles)]


def relic_reinforce(relics, tiers_count):
    # The kind's level sum for tier t -> t + 1: every relic at its gate. One row per tier that can
    # rise, as the screen shows the row count as the top tier.
    return [{"level": t + 1, "max_value": relics * 100 * (t + 1)} for t in range(tiers_count)]


COSTUME_NAMES = [str(k) for k in range(17)]
COSTUME_HP = {0, 1, 2, 3, 6, 9, 10, 11, 12}
COSTUME_PENET = {5, 8, 13, 15}
COSTUME_DEF = {4, 7, 14, 16}


def costume_get_level(k):
    return 0 if k == 0 else 3 * k


def costume_info():
    rows = []
    for k in range(17):
        second = "체력" if k in COSTUME_HP else "관통력" if k in COSTUME_PENET else "방어력"
        name_kr = "견습 로바너" if k == 0 else "%d서클 로바너" % (costume_get_level(k) + 1)
        rows.append({"index": k, "getLevel": costume_get_level(k), "name": COSTUME_NAMES[k],
                     "ownGoldValue": r(0.02 * (k + 1)), "ownAtkValue": r(0.05 * (k + 1)), "name_kr": name_kr,
                     "stat_type": "공격력 / %s 증가" % second, "useValue": 0, "addValue": 1.01,
                     "upgradeCost": 10 + 5 * k, "max_level": 100})
    return rows


def skin_rows(names, texts, stat_types, base):
    return [{"index": i, "name": n, "ownGoldValue": r(0.05 + 0.01 * i + base), "ownAtkValue": r(0.1 + 0.02 * i + base),
             "name_kr": texts[i], "stat_type": stat_types[i], "useValue": 0, "addValue": 1.01,
             "upgradeCost": 20 + 10 * i, "max_level": 100} for i, n in enumerate(names)]


def skin_info():
    return skin_rows(["skin0", "skin1", "skin2"], ["밤의 환영 스킨", "별의 조각 스킨", "마법학교 스킨"],
                     ["강화석 획득량 증가", "일반 몬스터 피해 증가", "주사위 획득량 증가"], 0.1)


def event_skin_info():
    texts = ["할로윈 스킨", "파티시에 스킨", "크리스마스 스킨", "한복 스킨", "화이트데이 스킨1", "화이트데이 스킨2",
             "썸머 크러시 스킨", "1주년 기념 스킨"]
    stats = ["공격력 증가"] * 4 + ["공격력 / 방어력 증가", "공격력 / 관통력 증가", "공격력 / 체력 증가", "공격력 / 체력 증가"]
    return skin_rows(["event%d" % (i + 1) for i in range(8)], texts, stats, 0.05)


def old_costume_info():
    texts = ["(구)12서클 로바너", "(구)17서클 로바너", "(구)22서클 로바너", "(구)27서클 로바너", "(구)32서클 로바너"]
    return skin_rows(["old%d" % i for i in range(5)], texts, ["공격력 / 체력 증가"] * 5, 0.0)

# ---- dungeons --------------------------------------------------------------------------


DUNGEON_LEVELS = 100
PROMOTION_CIRCLES = 60
WORLD_BOSS_LEVELS = 60


def dungeon_stone_info():
    return [{"level": i + 1, "clearTime": 60, "abilityIndex": 20 + 30 * i, "goods_type": "reinforceStone",
             "goods_count": 500 + 100 * i} for i in range(DUNGEON_LEVELS)]


def dungeon_floor_info(goods_type, base):
    return [{"level": i + 1, "clearTime": 60, "floorIndex": 1 + min(2, i // 10), "abilityIndex": 20 + 30 * i,
             "clearCount": 30 + i // 5, "goods_type": goods_type, "goods_count": base + base // 5 * i}
            for i in range(DUNGEON_LEVELS)]


def gold_dungeon_info():
    # abilityIndex also feeds the gold formula's stage.
    return [{"level": i + 1, "clearTime": 60, "abilityIndex": 20 + 30 * i, "goods_type": "gold",
             "goods_count": 1000 * (i + 1), "clearCount": 40} for i in range(DUNGEON_LEVELS)]


def dungeon_aura_info():
    return [{"level": i + 1, "clearTime": 60, "abilityIndex": 40 + 30 * i, "clearCount": 30,
             "goods_type1": "auraStone", "goods_count1": r(10 + 1.5 * i, 1), "goods_type2": "auraTicket",
             "goods_count2": 1 + i // 20} for i in range(DUNGEON_LEVELS)]


def hextech_dungeon_info():
    return [{"level": i + 1, "clearTime": 60, "abilityIndex": 100 + 40 * i, "clearCount": 30,
             "goods_type1": "hextechPotion", "goods_count1": r(5 + 0.5 * i, 1)} for i in range(DUNGEON_LEVELS)]


TOWER_TIPS = {0: ("몬스터의 체력이 1.5배 증가합니다.", "체력이 높은 몬스터가 등장합니다."),
              1: ("특별한 효과가 없는 층입니다.", "평범한 층입니다."),
              2: ("몬스터의 방어력이 1.5배 증가합니다.", "관통력을 올려 보세요."),
              3: ("몬스터의 관통력이 1.5배 증가합니다.", "방어력을 올려 보세요."),
              4: ("몬스터의 방어력과 관통력이 1.5배 증가합니다.", "관통력과 방어력을 함께 올려 보세요.")}


def tower_info():
    rows = []
    for i in range(TOWER_FLOORS):
        t = i % 5
        rows.append({"level": i + 1, "clearTime": 60, "type": t, "desc": TOWER_TIPS[t][0], "desc2": TOWER_TIPS[t][1],
                     "abilityIndex": 100 + 20 * i, "goodsType": ["dia", "dice"], "goods_count": [50, 5 + i // 10],
                     "clearCount": 15 + i // 50})
    return rows


def hextech_tower_info():
    return [{"level": i + 1, "clearTime": 60, "abilityIndex": 300 + 30 * i, "goodsType": ["hextechPotion", "dia"],
             "goods_count": [10 + i // 5, 30], "clearCount": 20 + i // 50} for i in range(HEXTECH_TOWER_FLOORS)]


def guild_dungeon_info():
    return [{"level": i + 1, "limitTime": 60, "abilityIndex": 200 + 50 * i, "clearCount": 30} for i in range(50)]


def world_boss_info():
    # Rows rise with abilityIndex, so the boss's hit points rise row by row (the tier rule).
    return [{"level": i + 1, "clearTime": 60, "abilityIndex": 100 + 80 * i, "goods_type": "dragonExtract",
             "hpCount": 1 + i // 10, "goods_count": 100 + 50 * i} for i in range(WORLD_BOSS_LEVELS)]


def promotion_costume(row):
    """The costume a circle's trial gives, or None."""
    for k in range(1, 17):
        if costume_get_level(k) == row:
            return COSTUME_NAMES[k]
    return None


def promotion_info():
    rows = []
    for p in range(PROMOTION_CIRCLES):
        goods = ["dragonExtract"]
        costume = promotion_costume(p)
        if costume is not None:
            goods.append(costume)
        last = p == PROMOTION_CIRCLES - 1
        rows.append({"index": p + 1, "abilityRate": r(1 + 0.5 * p, 2), "maxLevel": 300 * (p + 1),
                     # The last circle's trial is kept out of reach, so no level past the table exists.
                     "sumLevel": 2000000000 if last else 6 * 300 * p,
                     "clearTime": 60, "abilityIndex": 50 + 100 * p, "hpCount": 1 + p // 5,
                     "goods_types": goods, "goods_count": 500 * (p + 1)})
    return rows

# ---- missions and guides ---------------------------------------------------------------


def missions(spec, weekly=False):
    return [{"index": i, "title": t, "subTitle": s, "goal": g, "goodsType": c, "goodsCount": n, "path": p}
            for i, (t, s, g, c, n, p) in enumerate(spec)]


def daily_mission():
    return missions([
        ("출석 체크", "출석 보상을 1회 받으세요.", 1, "ruby", 1000, "attendance"),
        ("몬스터 처치", "몬스터를 1,000마리 처치하세요.", 1000, "ruby", 1000, "none"),
        ("장비 소환", "장비를 100회 소환하세요.", 100, "ruby", 1000, "shop,0"),
        ("장비 합성", "장비를 10회 합성하세요.", 10, "dice", 1000, "equip,-1"),
        ("게임 플레이", "게임을 30분 플레이하세요.", 1800, "ruby", 1000, "none"),
        ("던전 클리어", "던전을 3회 클리어하세요.", 3, "dice", 1000, "dungeon,0"),
    ])


def weekly_mission():
    return missions([
        ("출석 체크", "출석 보상을 5회 받으세요.", 5, "ruby", 3000, "attendance"),
        ("몬스터 처치", "몬스터를 20,000마리 처치하세요.", 20000, "ruby", 3000, "none"),
        ("장비 소환", "장비를 1,000회 소환하세요.", 1000, "ruby", 3000, "shop,0"),
        ("장비 합성", "장비를 100회 합성하세요.", 100, "dice", 3000, "equip,-1"),
        ("게임 플레이", "게임을 5시간 플레이하세요.", 18000, "ruby", 3000, "none"),
        ("던전 클리어", "던전을 20회 클리어하세요.", 20, "dice", 3000, "dungeon,0"),
    ])


def repeat_mission():
    return missions([
        ("몬스터 처치", "몬스터를 5,000마리 처치할 때마다", 5000, "ruby", 500, "none"),
        ("장비 소환", "장비를 500회 소환할 때마다", 500, "ruby", 500, "shop,0"),
        ("던전 클리어", "던전을 10회 클리어할 때마다", 10, "dice", 500, "dungeon,0"),
        ("유물 소환", "유물을 1,000개 소환할 때마다", 1000, "ruby", 500, "relic,0"),
        ("게임 플레이", "게임을 1시간 플레이할 때마다", 3600, "ruby", 500, "none"),
        ("랜덤 능력치 변경", "랜덤 능력치를 50회 변경할 때마다", 50, "dice", 500, "ability,3"),
        ("몬스터 사냥꾼", "몬스터를 20,000마리 처치할 때마다", 20000, "soulStone", 100, "none"),
    ])


def guild_mission():
    spec = [("길드 확인", "길드 정보를 확인하세요.", 1, 10, "guild_coin", 10, "guild,"),
            ("몬스터 처치 I", "몬스터를 1,000마리 처치하세요.", 1000, 10, "guild_coin", 20, "none"),
            ("몬스터 처치 II", "몬스터를 5,000마리 처치하세요.", 5000, 20, "guild_coin", 40, "none"),
            ("몬스터 처치 III", "몬스터를 10,000마리 처치하세요.", 10000, 30, "guild_coin", 60, "none"),
            ("장비 소환", "장비를 300회 소환하세요.", 300, 20, "guild_coin", 40, "shop,0"),
            ("장비 분해", "장비를 50회 분해하세요.", 50, 20, "guild_coin", 40, "equip,-1"),
            ("게임 플레이", "게임을 1시간 플레이하세요.", 3600, 20, "guild_coin", 40, "none"),
            ("던전 클리어", "던전을 5회 클리어하세요.", 5, 20, "guild_coin", 40, "dungeon,0"),
            ("공성전 참여", "공성전에 2회 참여하세요.", 2, 30, "guild_coin", 60, "guild,2")]
    return [{"index": i, "title": t, "subTitle": s, "goal": g, "contriCount": c, "goodsType": gt, "goodsCount": n,
             "path": p} for i, (t, s, g, c, gt, n, p) in enumerate(spec)]


def attendance_info():
    cycle = [("ruby", 1000), ("dice", 500), ("reinforceStone", 5000), ("staffTicket", 10), ("summonStone", 1000),
             ("bookTicket", 10), ("dia", 100)]
    rows = []
    for d in range(30):
        code, count = cycle[d % len(cycle)]
        if d == 29:
            code, count = "dia", 1000
        rows.append({"index": d, "itemCode": code, "count": count})
    return rows


def event_attendance(last_code):
    cycle = [("ruby", 2000), ("dice", 1000), ("reinforceStone", 10000), ("summonStone", 2000), ("dia", 200),
             ("auraTicket", 5), ("petTicket", 5)]
    rows = []
    for d in range(14):
        code, count = cycle[d % len(cycle)]
        if d == 13:
            code, count = last_code, 1
        rows.append({"index": d, "goods_type": code, "goods_count": count, "path": "Attendance/" + code})
    return rows


PASS_PAGES = {"level": 20, "stage": 20, "newbie": 5}


def battle_pass2():
    rows = []
    for kind in ("level", "stage", "newbie"):
        for page in range(PASS_PAGES[kind]):
            for step in range(10):
                index = page * 10 + step
                if kind == "level":
                    goal = 10 * (index + 1)             # player level + 1
                elif kind == "stage":
                    goal = 50 * (index + 1)             # stage index + 1
                else:
                    goal = 5 * (index + 1)
                rows.append({"index": index, "pass_level": page, "type": kind, "goal": goal, "path": "ruby",
                             "free_item_type": "ruby", "free_item_count": 500 + 100 * page,
                             "buy_item_type": "dia" if step == 9 else "ruby",
                             "buy_item_count": 100 if step == 9 else 3000 + 500 * page,
                             "buy_item_count2": 1000})
    return rows


def battle_pass(rows2):
    return [{k: v for k, v in row.items() if k != "buy_item_count2"} for row in rows2 if row["type"] == "stage"]


def unlock_info():
    """Unlock rules. `_value` is a guide-mission number (met once that mission is reached); the
    "activeSkill" rows give the stage index at which skill i unlocks."""
    rows = []

    def group(key, entries):
        for t, v in entries:
            rows.append({"key": key, "type": t, "_value": v})

    skill_stages = [0, 5, 10, 20, 40, 70, 100, 150, 200, 300, 400, 500, 700, 1000]
    group("activeSkill", [("skill_%d" % i, s) for i, s in enumerate(skill_stages)])
    # Each value is at most the number of the guide mission that first needs the feature.
    menu = [("shop", 2), ("ability", 1), ("skill", 4), ("equip", 6), ("attendance", 8), ("ranking", 12),
            ("relic", 20), ("pass", 10), ("dungeon", 14), ("mission", 9), ("guild", 29), ("costume", 25),
            ("aura", 32), ("collection", 38)]
    ability = [("tutorial", 1), ("tutorial", 16), ("tutorial", 23), ("tutorial", 24), ("adv_ability", 0),
               ("tutorial", 60)]
    relic = [("nomal", 1), ("adv", 22), ("awaken", 5), ("hextech", 70)]      # tab 2: awakening level 5
    dungeon = [("stone", 14), ("summon", 18), ("skill", 21), ("boss", 28), ("gold", 31), ("aura", 34)]
    challenge = [("tower", 26), ("world_boss", 37), ("hextech_dungeon", 50), ("hextech_tower", 55)]
    for suffix in ("", "1"):
        group("menu" + suffix, menu)
        group("ability" + suffix, ability)
        group("relic" + suffix, relic)
        group("dungeon" + suffix, dungeon)
        group("dungeon_challenge" + suffix, challenge)
    return rows


# Guide missions: (type, goal, info, path, rewards). Stage goals are stage numbers.
GUIDE_STEPS = [
    ("stage", 3, "스테이지 {0} 돌파", "none", [("ruby", 500)]),
    ("ability_atk", 10, "공격력 {0}레벨 달성", "ability,0", [("ruby", 300)]),
    ("monsterKill", 50, "몬스터 {0}마리 처치", "none", [("gold", 5000)]),
    ("get_skill_0", 1, "스킬 획득", "skill,0", [("soulStone", 100)]),
    ("equip_skill_0", 1, "스킬 장착", "skill,0", [("ruby", 300)]),
    ("gatcha_staff", 10, "스태프 {0}회 소환", "shop,0", [("staffTicket", 10)]),
    ("equip_staff", 1, "스태프 장착", "equip,0", [("reinforceStone", 1000)]),
    ("reinforce_equip", 5, "장비 {0}회 강화", "equip,-1", [("reinforceStone", 2000)]),
    ("mission", 1, "미션 보상 {0}회 받기", "mission", [("ruby", 500)]),
    ("stage", 10, "스테이지 {0} 돌파", "none", [("ruby", 500), ("dice", 100)]),
    ("ability_hp", 20, "체력 {0}레벨 달성", "ability,0", [("ruby", 300)]),
    ("level", 10, "레벨 {0} 달성", "none", [("ruby", 500)]),
    ("fast_stage", 1, "빠른 스테이지 사용", "none", [("dice", 200)]),
    ("stage", 20, "스테이지 {0} 돌파", "none", [("ruby", 1000)]),
    ("dungeon_play_1", 1, "강화석 광산 {0}회 플레이", "dungeon,0", [("stoneKey", 2)]),
    ("level_stat", 10, "레벨 능력치 {0}회 강화", "ability,1", [("ruby", 500)]),
    ("skill_up_0", 10, "스킬 {0}레벨 달성", "skill,0", [("soulStone", 300)]),
    ("dungeon_play_2", 1, "영혼의 숲 {0}회 플레이", "dungeon,0", [("summonKey", 2)]),
    ("gatcha_book", 10, "마도서 {0}회 소환", "shop,1", [("bookTicket", 10)]),
    ("relic", 10, "유물 {0}개 소환", "relic,0", [("ruby", 1000)]),
    ("dungeon_play_3", 1, "소환수 던전 {0}회 플레이", "dungeon,0", [("skillKey", 2)]),
    ("adv_relic", 10, "고급 유물 {0}개 소환", "relic,1", [("ruby", 1000)]),
    ("promotion_up", 5, "승급 능력치 {0}회 강화", "ability,2", [("dragonExtract", 500)]),
    ("rand_ability", 3, "랜덤 능력치 {0}회 변경", "ability,3", [("dice", 500)]),
    ("equip_costume", 1, "코스튬 장착", "costume", [("costume_coin", 100)]),
    ("tower_play", 1, "무한의 탑 {0}회 도전", "dungeon,1", [("dia", 100)]),
    ("summon_up", 10, "소환수 {0}레벨 달성", "skill,1", [("summonStone", 1000)]),
    ("dungeon_play_4", 1, "드래곤 성지 {0}회 플레이", "dungeon,0", [("bossKey", 2)]),
    ("check_guild", 1, "길드 확인", "guild,", [("ruby", 500)]),
    ("stage", 50, "스테이지 {0} 돌파", "none", [("ruby", 2000), ("dice", 500)]),
    ("goldDungeonClear", 1, "보물 던전 {0}단계 클리어", "dungeon,0", [("goldKey", 2)]),
    ("gatcha_aura", 10, "오라 {0}회 소환", "shop,8", [("auraTicket", 10)]),
    ("equip_aura", 1, "오라 장착", "shop,8", [("auraStone", 100)]),
    ("auraDungeonClear", 1, "오라 던전 {0}단계 클리어", "dungeon,0", [("auraKey", 2)]),
    ("gatcha_pet", 10, "펫 {0}회 소환", "shop,8", [("petTicket", 10)]),
    ("equip_pet", 1, "펫 장착", "shop,8", [("petStone", 100)]),
    ("worldBoss", 1, "월드 보스 {0}회 도전", "dungeon,2", [("dia", 200)]),
    ("monster_collection", 1, "몬스터 도감 {0}회 레벨 업", "none", [("ruby", 1000)]),
    ("battle_pass", 1, "패스 보상 {0}회 받기", "pass", [("ruby", 1000)]),
]


def guide_rows(new):
    rows = []
    count = 100
    stage_goal = 60
    for i in range(count):
        if i < len(GUIDE_STEPS):
            t, goal, info, path, rewards = GUIDE_STEPS[i]
        elif i % 2 == 0:
            stage_goal += 40
            t, goal, info, path, rewards = "stage", stage_goal, "스테이지 {0} 돌파", "none", [("ruby", 2000)]
        else:
            cycle = [("ability_atk", "공격력 {0}레벨 달성", "ability,0"), ("skill_up_0", "스킬 {0}레벨 달성", "skill,0"),
                     ("reinforce_equip", "장비 {0}회 강화", "equip,-1"), ("level", "레벨 {0} 달성", "none"),
                     ("hextech_tower_clear", "마법공학 연구소 {0}층 돌파", "dungeon,3"),
                     ("tower_clear", "무한의 탑 {0}층 돌파", "dungeon,1")]
            t, info, path = cycle[(i // 2) % len(cycle)]
            if t == "hextech_tower_clear" and i + 1 < 55:     # its challenge opens at mission 55
                t, info, path = cycle[5]
            goal = {"ability_atk": 50 * i, "skill_up_0": i, "reinforce_equip": 10 * i, "level": i,
                    "hextech_tower_clear": i // 10, "tower_clear": i // 4}[t]
            rewards = [("ruby", 1500), ("dice", 300)] if i % 3 == 0 else [("ruby", 1500)]
        row = {"index": i + 1, "info": info, "type": t, "goal": goal}
        if new:
            row.update({"goodsType": [c for c, _ in rewards], "goodsCount": [n for _, n in rewards], "path": path,
                        "path2": "가이드 미션 %d 보상" % (i + 1)})
        else:
            row.update({"goodsType": rewards[0][0], "goodsCount": rewards[0][1], "path": path})
        rows.append(row)
    return rows


def locale():
    return [
        {"key": "start", "kr": "게임 시작", "en": "Start", "jp": "ゲームスタート", "ch": "开始游戏"},
        {"key": "exit", "kr": "게임 종료", "en": "Exit", "jp": "ゲーム終了", "ch": "退出游戏"},
        {"key": "setting", "kr": "설정", "en": "Settings", "jp": "設定", "ch": "设置"},
        {"key": "shop", "kr": "상점", "en": "Shop", "jp": "ショップ", "ch": "商店"},
        {"key": "confirm", "kr": "확인", "en": "OK", "jp": "確認", "ch": "确认"},
        {"key": "cancel", "kr": "취소", "en": "Cancel", "jp": "キャンセル", "ch": "取消"},
    ]

# ---- shop ------------------------------------------------------------------------------


def purchase_info():
    rows = []

    def add(index, code, name, buy_type, buy_count, price, use_goods, purchas_type, items, sale="", sub_index=0,
            icon=None):
        rows.append({"index": index, "itemCode": code, "name": name, "buy_type": buy_type, "buy_count": buy_count,
                     "sub_index": sub_index, "price": price, "use_goods": use_goods, "purchas_type": purchas_type,
                     "ico_path": icon or code, "itemType": [c for c, _ in items],
                     "itemCount": [float(n) for _, n in items], "sale": sale})

    # Cash rows of the general shop.
    tickets = ["staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"]
    for i, kind in enumerate(tickets):
        add(1 + i, "%s_ticket_pack" % kind, "%s 소환권 묶음" % EQUIP_KIND_NAMES[kind], "day", 5, 300, "dia", "one",
            [("%sTicket" % kind, 30)])
    add(9, "aura_ticket_pack", "오라 소환권 묶음", "day", 5, 300, "dia", "one", [("auraTicket", 30)])
    add(10, "pet_ticket_pack", "펫 소환권 묶음", "day", 5, 300, "dia", "one", [("petTicket", 30)])
    add(11, "dice_pack", "주사위 묶음", "week", 3, 500, "dia", "one", [("dice", 5000)])
    add(12, "stone_pack", "강화석 묶음", "", 0, 200, "dia", "one", [("reinforceStone", 10000)])
    # Ad rows (the all-ads row collects 101-111).
    ad_items = [("ruby", 500), ("dice", 200), ("reinforceStone", 3000), ("summonStone", 500), ("soulStone", 300),
                ("dragonExtract", 200), ("staffTicket", 5), ("bookTicket", 5), ("auraStone", 50), ("petStone", 50),
                ("hextechPotion", 20)]
    for i, (code, count) in enumerate(ad_items):
        add(101 + i, "ad_%s" % code, "광고 보상: %s" % code, "day", 3, 0, "ad_free", "one", [(code, count)],
            icon="ad")
    # Ruby packs and ad removal, bought through the cash buy panel.
    for i, (ruby, price) in enumerate([(10000, 100), (55000, 500), (120000, 1000), (250000, 2000), (650000, 5000),
                                        (1400000, 10000)]):
        add(201 + i, "ruby_%d" % i, "루비 %s개" % format(ruby, ","), "", 0, price, "dia", "package", [("ruby", ruby)])
    add(301, "ad_free", "광고 제거", "limit", 1, 3000, "dia", "package", [("noAds", 1)])
    # Pass products: the page is the sub_index, the reward the second item.
    base = 401
    for kind, prefix in (("level", "new_level_pass_"), ("stage", "new_stage_pass_"), ("newbie", "new_newbie_pass_")):
        for page in range(PASS_PAGES[kind]):
            add(base, prefix + str(page), "%s 패스 %d" % ({"level": "레벨", "stage": "스테이지", "newbie": "뉴비"}[kind], page + 1),
                "limit", 1, 1000 + 200 * page, "dia", "package", [("pass2", 1), ("ruby", 10000 + 2000 * page)],
                sub_index=page, icon="pass")
            base += 1
    # Mileage, ruby and event shops.
    for i, (code, count, price) in enumerate([("staffTicket", 10, 100), ("bookTicket", 10, 100), ("dice", 1000, 200),
                                               ("summonStone", 2000, 200), ("costume_coin", 100, 300)]):
        add(501 + i, "mileage_%s" % code, "마일리지 %s" % code, "month", 5, price, "mileage", "one", [(code, count)])
    for i, (code, count, price) in enumerate([("reinforceStone", 5000, 1000), ("dice", 500, 2000),
                                               ("soulStone", 500, 1500), ("dragonExtract", 300, 3000)]):
        add(511 + i, "ruby_shop_%s" % code, "루비 상점 %s" % code, "day", 10, price, "ruby", "one", [(code, count)])
    for i, (code, count, price) in enumerate([("dia", 100, 50), ("ruby", 10000, 30), ("event1", 1, 500),
                                               ("dice", 2000, 40)]):
        add(521 + i, "event_shop_%s" % code, "이벤트 상점 %s" % code, "limit", 3 if code != "event1" else 1, price,
            "event_item", "one", [(code, count)])
    # Chat portraits, sold once each.
    for i in range(3):
        add(604 + i, "skin_profile%d" % i, "채팅 스킨 프로필 %d" % (i + 1), "limit", 1, 500, "dia", "one",
            [("skin_profile%d" % i, 1)])
    # Guild shop.
    for i, (code, count, price) in enumerate([("ruby", 5000, 100), ("dice", 1000, 100), ("summonStone", 2000, 150),
                                               ("auraTicket", 10, 200), ("petTicket", 10, 200), ("dia", 50, 300)]):
        add(701 + i, "guild_%s" % code, "길드 상점 %s" % code, "week", 5, price, "guild_coin", "one", [(code, count)])
    # Event package chain (the single chain) and a growth chain of the slot variant.
    for step in range(5):
        add(801 + step, "event_pack_%d" % (step + 1), "이벤트 열쇠 패키지 %d" % (step + 1), "limit", 1, 500 * (step + 1),
            "dia", "package", [("stoneKey", 5 + step), ("goldKey", 5 + step), ("ruby", 20000 * (step + 1))],
            sale="%d%%" % (100 + 50 * step), icon="event_pack")
    for step in range(3):
        add(811 + step, "growth_chain_%d" % (step + 1), "성장 패키지 %d" % (step + 1), "limit", 1, 1000 * (step + 1),
            "dia", "package", [("dice", 5000 * (step + 1)), ("dragonExtract", 1000 * (step + 1))], icon="growth")
    # Reset packages and the four rows the all-reset gives back.
    # Reset packages and the four rows the all-reset gives back. Their codes stay clear of the
    # fragment "event_pack", which names the chain's steps and the counters the reset restores.
    add(901, "reset_keys", "이벤트 열쇠 패키지 초기화", "day", 1, 300, "dia", "one", [("dia", 0)], icon="reset")
    add(902, "reset_keys_ruby", "이벤트 소환 패키지 초기화", "day", 1, 30000, "ruby", "one", [("dia", 0)], icon="reset")
    add(903, "reset_special_all", "이벤트 패키지 초기화", "week", 1, 500, "dia", "one", [("dia", 0)], icon="reset")
    for i in range(4):
        add(5128 + i, "special_pack_%d" % (i + 1), "스페셜 패키지 %d" % (i + 1), "limit", 5, 800 * (i + 1), "dia",
            "package", [("ruby", 30000 * (i + 1)), ("dice", 3000 * (i + 1))], icon="special_pack")
    return rows


TIME_TRACKS = [("stage", "스테이지 돌파 패키지", ["ruby", "dice"]),
               ("reinforceStone", "강화석 패키지", ["reinforceStone", "ruby"]),
               ("summonStone", "소환석 패키지", ["summonStone", "ruby"]),
               ("soulStone", "영혼석 패키지", ["soulStone", "ruby"]),
               ("dragonExtract", "드래곤 정수 패키지", ["dragonExtract", "ruby"]),
               ("gatcha_staff", "스태프 소환 패키지", ["staffTicket", "ruby"]),
               ("gatcha_book", "마도서 소환 패키지", ["bookTicket", "ruby"]),
               ("gatcha_hat", "모자 소환 패키지", ["hatTicket", "ruby"]),
               ("gatcha_glove", "장갑 소환 패키지", ["gloveTicket", "ruby"]),
               ("gatcha_robe", "로브 소환 패키지", ["robeTicket", "ruby"]),
               ("gatcha_ring", "반지 소환 패키지", ["ringTicket", "ruby"]),
               ("gatcha_necklace", "목걸이 소환 패키지", ["necklaceTicket", "ruby"]),
               ("dice", "주사위 패키지", ["dice", "ruby"]),
               ("gatcha_earring", "귀걸이 소환 패키지", ["earringTicket", "ruby"]),
               ("gatcha_aura", "오라 소환 패키지", ["auraTicket", "ruby"]),
               ("hextech_potion", "마법공학 포션 패키지", ["hextechPotion", "ruby"])]
TIME_FIRST_GOALS = {"stage": 100, "reinforceStone": 50000, "summonStone": 10000, "soulStone": 5000,
                    "dragonExtract": 5000, "dice": 5000, "hextech_potion": 500}


def time_package():
    rows = []
    for track, name, items in TIME_TRACKS:
        first_goal = TIME_FIRST_GOALS.get(track, 300)
        for p in range(10):
            level = p + 1
            free = level == 10
            rows.append({"index": len(rows) + 1, "type": track, "name": name, "level": level,
                         "price": 0 if free else 300 * level, "ico_path": "time_" + track,
                         "itemType": items, "itemCount": [first_goal * (level if not free else 1) // 10 + 10,
                                                          1000 * level],
                         "time": 43200, "sale": "" if free else "%d%%" % (200 + 50 * p),
                         "goal": first_goal, "plus_goal": first_goal * (p + 1) // 2})
    # The dice track opens below the welcome mail's 1,000 dice, so a new player meets its offer.
    next(r for r in rows if r["type"] == "dice" and r["level"] == 1)["goal"] = 500
    return rows

# ---- main ------------------------------------------------------------------------------


def main():
    pass2 = battle_pass2()
    sheets = {
        "StartStat": start_stat(),
        "PetInfo": companion_info("pet"),
        "PetReinforceInfo": tiers(companion_max_total(), 200, 0.02),
        "StatInfo": stat_info(),
        "AdvStatInfo": adv_stat_info(),
        "LevelStatInfo": level_stat_info(),
        "PromotionStatInfo": promotion_stat_info(),
        "PromotionInfo": promotion_info(),
        "HextechAbility": hextech_ability(),
        "HextechStatInfo": hextech_stat_info(),
        "HextechTowerInfo": hextech_tower_info(),
        "HextechDungeonInfo": hextech_dungeon_info(),
        "RandomStatInfo": random_stat_info(),
        "RandomStatLockInfo": random_stat_lock_info(),
        "TowerInfo": tower_info(),
        "BattlePass": battle_pass(pass2),
        "EquipInfo": equip_info(),
        "CollectionInfo": collection_info(),
        "CollectionStatType": collection_stat_type(),
        "AuraInfo": companion_info("aura"),
        "AuraReinforceInfo": tiers(companion_max_total(), 200, 0.02),
        "EquipReinforceInfo": tiers(equip_max_total("staff"), 500, 0.05),
        "NomalEquipReinforceInfo": tiers(equip_max_total("hat"), 500, 0.05),
        "CriEquipReinforceInfo": tiers(equip_max_total("book"), 500, 0.05),
        "Locale": locale(),
        "CostumeInfo": costume_info(),
        "SkinInfo": skin_info(),
        "EventSkinInfo": event_skin_info(),
        "OldCostumeInfo": old_costume_info(),
        "SkillInfo": skill_info(),
        "SummonSkillInfo": summon_skill_info(),
        "TranscendSkillInfo": transcend_skill_info(),
        "DailyMission": daily_mission(),
        "WeeklyMission": weekly_mission(),
        "RepeatMission": repeat_mission(),
        "GuildMission": guild_mission(),
        "UnlockInfo": unlock_info(),
        "Tutorial": guide_rows(new=False),
        "NewTutorial": guide_rows(new=True),
        "GuildDungeonInfo": guild_dungeon_info(),
        "WorldBossInfo": world_boss_info(),
        "GoldDungeonInfo": gold_dungeon_info(),
        "DungeonStoneInfo": dungeon_stone_info(),
        "DungeonSummonInfo": dungeon_floor_info("summonStone", 500),
        "DungeonSkillInfo": dungeon_floor_info("soulStone", 300),
        "DungeonAuraInfo": dungeon_aura_info(),
        "AttendanceInfo": attendance_info(),
        "NomalRelicInfo": nomal_relic_info(),
        "AdvRelicInfo": adv_relic_info(),
        "AdvRelicReinforceInfo": relic_reinforce(9, 5),
        "HextechRelicInfo": hextech_relic_info(),
        "HextechRelicReinforceInfo": relic_reinforce(7, 10),
        "BattlePass2": pass2,
        "PurchaseInfo": purchase_info(),
        "TimePackage": time_package(),
        "EventAttendanceInfo": event_attendance("event3"),
        "EventAttendanceInfo2": event_attendance("event4"),
    }
    if len(sheets) != 57:
        sys.exit("expected 57 sheets, have %d" % len(sheets))
    if "--check" in sys.argv[1:]:
        stale = [name for name, rows in sheets.items() if differs(name, rows)]
        for name in stale:
            print("out of date: %s" % name)
        sys.exit(1 if stale else 0)
    for name, rows in sheets.items():
        write_sheet(name, rows)
    print("wrote %d sheets to %s" % (len(sheets), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
