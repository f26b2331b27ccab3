#!/usr/bin/env python3
"""The scripted player on the test build, from a fresh data folder, for half an hour of game
time: it acquires the skills the skill screen offers, equips them through the loadout editor,
and the equipped skills cast. The embedded stand-in keeps its database in the data folder, so
the acquire's save can be read back.

    SkillScreenAutoplayTest.py GAME WORKDIR
"""

import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys

game, work = sys.argv[1], pathlib.Path(sys.argv[2])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
data = work / "data"

run = subprocess.run([game, "--headless", "--fast", "--autoplay", "--auto-login", "guest", "--nickname", "손님1",
                      "--seconds", "1800", "--seed", "5", "--data-dir", str(data)],
                     capture_output=True, text=True, timeout=1500)
print(run.stdout.strip()[-2000:])
if run.returncode != 0:
    print(f"FAIL: game exited with {run.returncode}: {run.stderr[-2000:]}")
    sys.exit(1)
status = re.search(r"^status: scene=battle .*$", run.stdout, re.M)
if not status:
    print("FAIL: the run did not end in the battle scene")
    sys.exit(1)
fields = dict(re.findall(r"(\w+)=(\S+)", status.group(0)))
skills, casts = int(fields.get("skills", 0)), int(fields.get("casts", 0))
with sqlite3.connect(data / "server.sqlite") as db:
    tags = {row[0] for row in db.execute("SELECT log_type FROM uploads")}
problems = []
if skills < 2:
    problems.append(f"skills={skills}, expected at least 2")
if casts <= 50:
    problems.append(f"casts={casts}, expected above 50")
if "get_skill_0" not in tags:
    problems.append("no upload tagged get_skill_0")
if problems:
    print("FAIL:", "; ".join(problems))
    sys.exit(1)
print("ok")
