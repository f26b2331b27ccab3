#!/usr/bin/env python3
"""The attendance and mission visits of the scripted player on a prepared account: guide level
40 opens the attendance board and the mission panel; a 2100 s run claims today's 30-day cell
(attendance_claims=1), then the attendance daily mission and what else its visits find complete
(missions_claimed=2 or more), and the stand-in holds the "attendance" and "daliy_mission_..."
uploads.

    MissionsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    first = s.play("출석", 30, 4)
    if first.get("attendance_claims") != "0":
        fail(f"a fresh account below the attendance unlock claimed: {first}")
    s.prepared("tutorialLevel=40")
    second = s.play("출석", 2100, 4)
    if second.get("attendance_claims") != "1":
        fail(f"attendance_claims={second.get('attendance_claims')}: expected 1")
    if int(second.get("missions_claimed", "0")) < 2:
        fail(f"missions_claimed={second.get('missions_claimed')}: expected 2 or more")
    stored = s.stored()
    if stored["attendanceCheck"][0] != 1 or not stored["isGetDailyMission"][0]:
        fail(f"the stored record lacks the claims: {stored['attendanceCheck'][:2]} {stored['isGetDailyMission']}")
    user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]

with sqlite3.connect(f"file:{pathlib.Path(work) / 'game.sqlite'}?mode=ro", uri=True) as db:
    tags = [tag for (tag,) in db.execute("SELECT log_type FROM uploads WHERE user_id = ?", (user_id,))]
if "attendance" not in tags:
    fail(f"no attendance upload: {sorted(set(tags))}")
if not any(tag.startswith("daliy_mission_") for tag in tags):
    fail(f"no daily mission upload: {sorted(set(tags))}")
print("ok")
