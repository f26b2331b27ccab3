#!/usr/bin/env python3
"""The aura and pet summons of the scripted player on a prepared account: guide level 40 and 3
aura and 3 pet tickets; a 900 s run draws at least 60 auras and pets, the stand-in holds the
"gatcha_aura" and "gatcha_pet" saves, each reward track is claimed, and an owned aura gets worn.

    SummonsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    s.play("소환사", 30, 6)
    s.prepared("tutorialLevel=40", "gemData.AuraGatchaTicket=3", "gemData.PetGatchaTicket=3")
    second = s.play("소환사", 900, 6)
    draws = int(second.get("summon_draws", "0"))
    if draws < 60:
        fail(f"summon_draws={draws}: expected at least 60")
    if second.get("aura") == "-1":
        fail("no aura is worn after the summons")
    user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
    db = sqlite3.connect(s.work / "game.sqlite")
    tags = {tag for (tag,) in db.execute("SELECT log_type FROM uploads WHERE user_id = ?", (user_id,))}
    for tag in ("gatcha_aura", "gatcha_pet"):
        if tag not in tags:
            fail(f"no {tag!r} save reached the server")
    # Level 1 comes with the first 30 draws of a kind; its two rewards were claimed.
    stored = s.stored()
    claims = [stored[k] for k in ("getAuraGatchaRewardLevel", "getAuraGatchaRewardLevel2",
                                  "getPetGatchaRewardLevel", "getPetGatchaRewardLevel2")]
    if min(claims) < 1:
        fail(f"reward claims {claims}: expected each track claimed at least once")
    print("ok")
