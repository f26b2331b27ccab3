#!/usr/bin/env python3
"""Two autoplay runs on one data folder against a standalone gameserver: a fresh account plays
30 s and casts nothing; tools/prepare_account.py then gives it skills 2, 11 and 13 in preset 1,
summon grade 4 and summons 0-3; the second run (600 s, seed 3) casts, its creatures strike and
it clears stages.

    SkillsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

with Standalone(*sys.argv[1:5]) as s:
    first = s.play("시전자", 30, 3)
    if first.get("casts") != "0" or first.get("summon_strikes") != "0":
        fail(f"a fresh account cast or summoned: {first}")

    run = s.prepare("SkillDatas.2.isOwn=true", "SkillDatas.11.isOwn=true", "SkillDatas.13.isOwn=true",
                    "skillPreset_1=[2,11,13,-1]", "summonSkillIndex=4", "equipSummon=[0,1,2,3]")
    if run.returncode != 0:
        fail(f"the preparation failed: {run.stderr}")

    second = s.play("시전자", 600, 3)
    casts, strikes, best = int(second.get("casts", 0)), int(second.get("summon_strikes", 0)), int(second.get("max_stage", 0))
    if casts <= 40 or strikes <= 100 or best <= 2:
        fail(f"casts={casts} summon_strikes={strikes} max_stage={best}: expected above 40, 100 and 2")
    print("ok")
