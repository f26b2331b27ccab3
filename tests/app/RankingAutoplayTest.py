#!/usr/bin/env python3
"""The ranking visit of the scripted player on a prepared account: guide level 40 opens the
ranking menu; on a fresh stand-in the account is the only ranked one, so a 1200 s run ends with
rank=1 and the stage board, filled from the stand-in's "get_stage_rank.php" list, shows that one
row (ranking_rows=1). The world boss (fought from 40 s on) gives the account the period's only
best, so the world-boss board behind the ranking panel's button shows one row too
(worldboss_rows=1).

    RankingAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    s.play("랭커", 30, 6)
    run = s.prepare("tutorialLevel=40")
    if run.returncode != 0:
        fail(f"the preparation failed: {run.stderr}")
    status = s.play("랭커", 1200, 6)
    if status.get("rank") != "1":
        fail(f"rank={status.get('rank')}: expected 1, the only ranked account")
    if status.get("ranking_rows") != "1":
        fail(f"ranking_rows={status.get('ranking_rows')}: expected the one row of the stand-in's list")
    if float(status.get("worldboss_best", "0")) <= 0:
        fail(f"worldboss_best={status.get('worldboss_best')}: the world boss was not fought")
    if status.get("worldboss_rows") != "1":
        fail(f"worldboss_rows={status.get('worldboss_rows')}: expected the one row of the period's list")
print("ok")
