#!/usr/bin/env python3
"""The dragon sanctuary on a prepared account: guide level 40, five sanctuary keys and no key of
the other dungeons; a 900 s run fights the dragon to a result at least once and the stand-in
holds its "dungeon_clear_3" save.

    SanctuaryAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import NO_EVENT_PRIZES, Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    s.play("용사냥꾼", 30, 8)
    others = [f"gemData.{k}=0" for k in ("stoneKey", "skillKey", "summonKey", "goldKey", "auraKey", "hextechKey")]
    s.prepared("tutorialLevel=40", "gemData.bossKey=5", *others, *NO_EVENT_PRIZES)
    second = s.play("용사냥꾼", 900, 8, timeout=900)
    results = int(second.get("dungeons", "0"))
    if results < 1:
        fail(f"dungeons={results}: expected at least 1 result")
    saves = s.uploads("dungeon_clear_3", s.work / "game.sqlite")
    if saves < 1:
        fail("no dungeon_clear_3 save reached the stand-in")
    print("sanctuary saves:", saves, "results:", results, "clears:", second.get("dungeon_clears"),
          "promotion:", second.get("promotion"))
    print("ok")
