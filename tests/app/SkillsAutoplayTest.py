#!/usr/bin/env python3
"""Two autoplay runs on one data folder against a standalone gameserver: a fresh account plays
30 s and casts nothing; tools/prepare_account.py then gives it skills 2, 11 and 13 in preset 1,
summon grade 4 and summons 0-3; the second run (600 s, seed 3) casts, its creatures strike and
it clears stages.

    SkillsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import re
import shutil
import subprocess
import sys

game, gameserver, tool, work = sys.argv[1:5]
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
data = work / "data"


def fail(why):
    print("FAIL:", why)
    sys.exit(1)


def play(server, seconds, seed):
    run = subprocess.run([game, "--headless", "--fast", "--autoplay", "--auto-login", "google", "--nickname", "시전자",
                          "--seconds", str(seconds), "--seed", str(seed), "--data-dir", str(data), "--server", server],
                         capture_output=True, text=True, timeout=600)
    print(run.stdout.strip())
    if run.returncode != 0:
        fail(f"game exited with {run.returncode}: {run.stderr[-2000:]}")
    status = re.search(r"^status: scene=battle .*$", run.stdout, re.M)
    if not status:
        fail("the run did not end in the battle scene")
    return {k: v for k, v in re.findall(r"(\w+)=(\S+)", status.group(0))}


server_process = subprocess.Popen([gameserver, "--port", "0", "--db", str(work / "game.sqlite")],
                                  stdout=subprocess.PIPE, text=True)
try:
    line = server_process.stdout.readline()
    match = re.search(r"127\.0\.0\.1:([0-9]+)", line)
    if not match:
        fail(f"gameserver did not say where it listens: {line!r}")
    server = f"http://127.0.0.1:{match.group(1)}/"

    first = play(server, 30, 3)
    if first.get("casts") != "0" or first.get("summon_strikes") != "0":
        fail(f"a fresh account cast or summoned: {first}")

    fields = ["SkillDatas.2.isOwn=true", "SkillDatas.11.isOwn=true", "SkillDatas.13.isOwn=true",
              "skillPreset_1=[2,11,13,-1]", "summonSkillIndex=4", "equipSummon=[0,1,2,3]"]
    run = subprocess.run([sys.executable, tool, "--server", server, "--data-dir", str(data), *fields],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        fail(f"the preparation failed: {run.stderr}")

    second = play(server, 600, 3)
    casts, strikes, best = int(second.get("casts", 0)), int(second.get("summon_strikes", 0)), int(second.get("max_stage", 0))
    if casts <= 40 or strikes <= 100 or best <= 2:
        fail(f"casts={casts} summon_strikes={strikes} max_stage={best}: expected above 40, 100 and 2")
    print("ok")
finally:
    server_process.terminate()
    server_process.wait(timeout=10)
