#!/usr/bin/env python3
"""A fresh Google account on the embedded stand-in plays 3600 s: every 300 s of game time the
scripted player opens the combined-preset screen and switches to the next preset, so the run ends
on the fifth (preset=4), and the stand-in holds the screen's "change_preset" uploads.

    PresetAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

s = Standalone(*sys.argv[1:5])
fields = s.play_embedded("테스터", 3600, 7, login="google", timeout=1200)
if fields.get("preset") != "4":
    fail(f"expected preset=4: {fields}")
switches = s.uploads("change_preset", s.data / "server.sqlite")
if switches < 4:
    fail(f"{switches} change_preset uploads, expected one a switch (4 or more)")
print("ok")
