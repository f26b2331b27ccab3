#!/usr/bin/env python3
"""The roulette, the draw events and the offline reward on a prepared account: guide level 40
opens the roulette and the event screen; a 300 s run spins (roulette_spins=1 or more) and draws
(event_draws=1 or more). The stand-in restarted on its database an hour ahead makes the account's
last save an hour old: a second 300 s run pays the offline reward of about 3600 s
(offline_seconds), and the stand-in holds its "offline : ..." upload.

    EventsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    s.play("이벤트", 30, 6)
    run = s.prepare("tutorialLevel=40")
    if run.returncode != 0:
        fail(f"the preparation failed: {run.stderr}")
    first = s.play("이벤트", 300, 6)
    if int(first.get("roulette_spins", "0")) < 1:
        fail(f"roulette_spins={first.get('roulette_spins')}: expected 1 or more")
    if int(first.get("event_draws", "0")) < 1:
        fail(f"event_draws={first.get('event_draws')}: expected 1 or more")
    s.restart("--clock-offset", "3600")
    second = s.play("이벤트", 300, 7)
    seconds = int(second.get("offline_seconds", "0"))
    if not 3600 <= seconds <= 3700:
        fail(f"offline_seconds={seconds}: expected 3600 to 3700")
    if s.uploads("offline : ", pathlib.Path(work) / "game.sqlite", prefix=True) < 1:
        fail("no offline upload")
print("ok")
