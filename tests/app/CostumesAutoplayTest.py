#!/usr/bin/env python3
"""The costume visit of the scripted player on a prepared account: guide level 40, normal
costume 3 owned and 100 costume coins; a 600 s run wears costume 3 and spends the coins on its
levels (25 a level).

    CostumesAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    first = s.play("코스튬", 30, 4)
    if first.get("costume") != "0":
        fail(f"a fresh account wears another costume: {first}")
    s.prepared("tutorialLevel=40", "isOwnCostumes.3=true", "gemData.costume_coin=100")
    second = s.play("코스튬", 600, 4)
    if second.get("costume") != "3":
        fail(f"costume={second.get('costume')}: expected costume=3")
    stored = s.stored()
    if stored["equipCostumeName"] != "3":
        fail(f"the stored record wears {stored['equipCostumeName']}")
    if stored["costumeLevels"][3] < 4:
        fail(f"costume 3 is at level {stored['costumeLevels'][3]}: the 100 coins buy 4 levels")
    print("ok")
