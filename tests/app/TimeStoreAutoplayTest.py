#!/usr/bin/env python3
"""The time store's dice offer on a prepared account at guide mission 24 (the random-ability tab
open, which a fresh account does not reach in half an hour) holding 600 dice: the scripted player
holds a random-ability reroll until the dice run out, closes the growth screen, which checks the
offers, takes the dice offer's free tier on the one-offer panel and closes it. The run ends with
time_offers >= 1 and time_free >= 1, and the stand-in holds "GetTimePackage" and
"buy_timepack_code : 130" (the dice free tier) uploads.

    TimeStoreAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import sqlite3
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    first = s.play("시간", 60, 7)
    if first.get("time_offers") != "0":
        fail(f"a fresh account already has offers: {first}")
    s.prepared("tutorialLevel=23", "gemData.dice=600")
    second = s.play("시간", 900, 7)
    if int(second.get("time_offers", 0)) < 1 or int(second.get("time_free", 0)) < 1:
        fail(f"time_offers={second.get('time_offers')} time_free={second.get('time_free')}: expected both >= 1")
    stored = s.stored()
    if stored["diceTimePackageData"]["progress"] < 500:
        fail(f"the dice track reads {stored['diceTimePackageData']}")
user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
db = sqlite3.connect(s.work / "game.sqlite")
tags = {t for (t,) in db.execute("SELECT log_type FROM uploads WHERE user_id = ?", (user_id,))}
tags |= {urllib.parse.unquote(t) for t in tags}
for wanted in ("GetTimePackage", "buy_timepack_code : 130"):
    if wanted not in tags:
        fail(f"no {wanted!r} upload among {sorted(tags)}")
print("ok")
