#!/usr/bin/env python3
"""Dungeon runs on a prepared account: guide level 40, five keys of each dungeon that runs and no
sanctuary key; a 1800 s run shows at least three results and the stand-in holds their
"dungeon_clear_" saves.

    DungeonRunsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    s.play("탐험가", 30, 8)
    keys = [f"gemData.{k}=5" for k in ("stoneKey", "skillKey", "summonKey", "goldKey", "auraKey", "hextechKey")]
    s.prepared("tutorialLevel=40", "gemData.bossKey=0", *keys)
    second = s.play("탐험가", 1800, 8, timeout=1200)
    results = int(second.get("dungeons", "0"))
    if results < 3:
        fail(f"dungeons={results}: expected at least 3 results")
    with sqlite3.connect(f"file:{s.work / 'game.sqlite'}?mode=ro", uri=True) as db:
        tags = [tag for (tag,) in db.execute("SELECT log_type FROM uploads WHERE log_type LIKE 'dungeon_clear_%'")]
    if not tags:
        fail("no dungeon_clear_ save reached the stand-in")
    print("dungeon saves:", sorted(set(tags)), "clears:", second.get("dungeon_clears"))
    print("ok")
