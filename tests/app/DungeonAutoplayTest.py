#!/usr/bin/env python3
"""The scripted player's dungeon visit on a prepared account: guide level 13 (the mine unlocked,
the other lobbies covered) and five mine keys; a 600 s run enters the mine from its lobby at least
once; only a clear spends a key.

    DungeonAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import NO_EVENT_PRIZES, Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    first = s.play("광부", 30, 6)
    if first.get("dungeon_entries") != "0":
        fail(f"a fresh account entered a dungeon: {first}")
    s.prepared("tutorialLevel=13", "gemData.stoneKey=5", *NO_EVENT_PRIZES)
    second = s.play("광부", 600, 6)
    entries = int(second.get("dungeon_entries", "0"))
    if entries < 1:
        fail(f"dungeon_entries={entries}: expected at least 1")
    stored = s.stored()
    clears = int(second.get("dungeon_clears", "0"))
    if stored["gemData"]["stoneKey"] != 5 - clears:
        fail(f"{clears} clears but {stored['gemData']['stoneKey']} mine keys left of 5: an entry spent a key")
    print("ok")
