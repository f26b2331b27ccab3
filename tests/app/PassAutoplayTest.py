#!/usr/bin/env python3
"""A fresh guest account of the test build (its own embedded stand-in) plays 1800 s: the scripted
player opens the pass screen and presses claim-all on each pass, so the record holds claimed rungs
and the stand-in holds the save tagged "get_newbie_pass_all".

    PassAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import fail, status_fields  # noqa: E402

game, work = sys.argv[1], pathlib.Path(sys.argv[4])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
data = work / "data"
run = subprocess.run([game, "--headless", "--fast", "--autoplay", "--auto-login", "guest", "--nickname", "패스",
                      "--seconds", "1800", "--data-dir", str(data)],
                     capture_output=True, text=True, timeout=600)
print(run.stdout.strip())
status = status_fields(run.stdout)
if run.returncode != 0 or status is None:
    fail(f"the run did not end in the battle scene (exit {run.returncode}): {run.stderr[-2000:]}")
if int(status.get("pass_claims", 0)) < 1:
    fail(f"no pass rung claimed: pass_claims={status.get('pass_claims')}")
with sqlite3.connect(f"file:{data / 'server.sqlite'}?mode=ro", uri=True) as db:
    tags = [tag for (tag,) in db.execute("SELECT log_type FROM uploads")]
if "get_newbie_pass_all" not in tags:
    fail(f"no save tagged get_newbie_pass_all: {sorted(set(tags))}")
print("ok")
