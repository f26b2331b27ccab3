#!/usr/bin/env python3
"""A fresh Google account on the embedded stand-in plays 3600 s: every 300 s of game time the
scripted player opens the combined-preset screen and switches to the next preset, so the run ends
on the fifth (preset=4), and the stand-in holds the screen's "change_preset" uploads.

    PresetAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import sqlite3
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail, status_fields  # noqa: E402

s = Standalone(*sys.argv[1:5])
run = subprocess.run([s.game, "--headless", "--fast", "--autoplay", "--auto-login", "google", "--nickname", "테스터",
                      "--seconds", "3600", "--seed", "7", "--data-dir", str(s.data)],
                     capture_output=True, text=True, timeout=1200)
print(run.stdout.strip())
if run.returncode != 0:
    fail(f"game exited with {run.returncode}: {run.stderr[-2000:]}")
fields = status_fields(run.stdout)
if fields is None or fields.get("preset") != "4":
    fail(f"expected preset=4: {fields}")
user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
db = sqlite3.connect(s.data / "server.sqlite")
switches = db.execute("SELECT COUNT(*) FROM uploads WHERE user_id = ? AND log_type = 'change_preset'",
                      (user_id,)).fetchone()[0]
if switches < 4:
    fail(f"{switches} change_preset uploads, expected one a switch (4 or more)")
print("ok")
