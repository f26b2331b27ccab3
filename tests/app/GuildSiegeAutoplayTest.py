#!/usr/bin/env python3
"""Guild missions and the guild siege on a prepared account (guide level 40, 200,000 ruby): a
1800 s run founds the guild 공성, claims its guild missions at least once and plays the siege at
least once; the stand-in holds a contribution of 100 for every mission the run reported.

    GuildSiegeAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

with Standalone(*sys.argv[1:5]) as s:
    s.make_prepared((("공성대장", s.data),), "tutorialLevel=40", "gemData.ruby=200000")
    run = s.play("공성대장", 1800, 5, "--guild-name", "공성", timeout=1700)
    if run.get("guild") != "공성":
        fail(f"the run did not found its guild: {run}")
    missions, sieges = int(run.get("guild_missions", "0")), int(run.get("sieges", "0"))
    if missions < 1:
        fail(f"guild_missions={missions}: expected at least 1")
    if sieges < 1:
        fail(f"sieges={sieges}: expected at least 1")
    user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
    with sqlite3.connect(s.work / "game.sqlite") as db:
        row = db.execute("SELECT contri, mission_count, score FROM guild_users WHERE user_id = ?", (user_id,)).fetchone()
    if row is None or row[0] != 100 * missions:
        fail(f"the stand-in holds contri={row and row[0]}, expected {100 * missions}")
    print("guild missions:", missions, "sieges:", sieges, "best score today:", row[2])
    print("ok")
