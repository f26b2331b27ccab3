#!/usr/bin/env python3
"""Two autoplay runs on one data folder against a standalone gameserver: a fresh account plays
30 s and casts nothing; tools/prepare_account.py then gives it twelve skills in the three presets
({0, 1, 3, 4}, {5, 6, 7, 8}, {9, 10, 12, 13}), summon grade 4 and summons 0-3; in the second run
(600 s, seed 3) the player goes through the presets, every one of the twelve skills is cast, its
creatures strike and it clears stages.

    SkillsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

with Standalone(*sys.argv[1:5]) as s:
    first = s.play("시전자", 30, 3)
    if first.get("casts") != "0" or first.get("summon_strikes") != "0" or first.get("skills_cast") != "0":
        fail(f"a fresh account cast or summoned: {first}")

    owned = [f"SkillDatas.{i}.isOwn=true" for i in (0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13)]
    s.prepared(*owned, "skillPreset_1=[0,1,3,4]", "skillPreset_2=[5,6,7,8]", "skillPreset_3=[9,10,12,13]",
               "summonSkillIndex=4", "equipSummon=[0,1,2,3]")

    second = s.play("시전자", 600, 3)
    casts, strikes, best = int(second.get("casts", 0)), int(second.get("summon_strikes", 0)), int(second.get("max_stage", 0))
    kinds = int(second.get("skills_cast", 0))
    if kinds != 12 or casts <= 60 or strikes <= 100 or best <= 2:
        fail(f"skills_cast={kinds} casts={casts} summon_strikes={strikes} max_stage={best}: "
             "expected 12 and above 60, 100 and 2")
    print("ok")
