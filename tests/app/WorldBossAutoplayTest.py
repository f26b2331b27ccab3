#!/usr/bin/env python3
"""The world boss on a prepared account: guide level 40 (the world boss opens at 37); a 1800 s run
enters from the challenge tab's lobby, fights to the result and sends the new best. The stand-in
holds the "world_boss_count" and "worldboss_play" saves and a stored best equal to the client's.

    WorldBossAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import math
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    s.play("용의기사", 30, 9)
    run = s.prepare("tutorialLevel=40")
    if run.returncode != 0:
        fail(f"the preparation failed: {run.stderr}")
    second = s.play("용의기사", 1800, 9, timeout=900)
    best = float(second.get("worldboss_best", "0"))
    if not best > 0:
        fail(f"worldboss_best={second.get('worldboss_best')}: expected above 0")
    database = s.work / "game.sqlite"
    for tag in ("world_boss_count", "worldboss_play"):
        if s.uploads(tag, database) < 1:
            fail(f"no {tag} save reached the stand-in")
    user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
    with sqlite3.connect(database) as db:
        rows = db.execute("SELECT mantissa, exponent FROM world_boss_scores WHERE user_id = ? "
                          "ORDER BY period DESC LIMIT 1", (user_id,)).fetchall()
    if not rows:
        fail("the stand-in holds no world-boss score")
    stored = rows[0][0] * 10.0 ** rows[0][1]
    # The status line writes 15 significant digits.
    if not math.isclose(stored, best, rel_tol=1e-13):
        fail(f"the stand-in's best {stored!r} is not the client's {best!r}")
    print("world boss best:", second.get("worldboss_best"), "results:", second.get("dungeons"))
    print("ok")
