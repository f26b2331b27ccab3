#!/usr/bin/env python3
"""A record prepared with tools/prepare_account.py against a standalone gameserver is what the
next headless run plays and saves; bad paths and values are refused and save nothing.

    PrepareAccountTest.py GAME GAMESERVER TOOL WORKDIR
"""

import base64
import json
import pathlib
import re
import shutil
import subprocess
import sys
import urllib.request

game, gameserver, tool, work = sys.argv[1:5]
work = pathlib.Path(work)
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
data = work / "data"


def fail(why):
    print("FAIL:", why)
    sys.exit(1)


def play(server, seconds):
    run = subprocess.run([game, "--headless", "--fast", "--autoplay", "--auto-login", "google", "--nickname", "준비",
                          "--seconds", str(seconds), "--seed", "5", "--data-dir", str(data), "--server", server],
                         capture_output=True, text=True, timeout=300)
    print(run.stdout.strip())
    if run.returncode != 0:
        fail(f"game exited with {run.returncode}: {run.stderr[-2000:]}")
    match = re.search(r"status: scene=battle .* saves=([0-9]+)", run.stdout)
    if not match or int(match.group(1)) < 1:
        fail("the run did not reach the battle scene and save")


def prepare(server, *fields):
    return subprocess.run([sys.executable, tool, "--server", server, "--data-dir", str(data), *fields],
                          capture_output=True, text=True, timeout=60)


def stored(server):
    user_id = json.loads((data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(server + "load_data.php?user_id=" + user_id, timeout=10) as reply:
        return json.loads(base64.b64decode(reply.read()).decode("utf-8"))


server_process = subprocess.Popen([gameserver, "--port", "0", "--db", str(work / "game.sqlite")],
                                  stdout=subprocess.PIPE, text=True)
try:
    line = server_process.stdout.readline()
    match = re.search(r"127\.0\.0\.1:([0-9]+)", line)
    if not match:
        fail(f"gameserver did not say where it listens: {line!r}")
    server = f"http://127.0.0.1:{match.group(1)}/"

    play(server, 30)                       # a new account with a stored record
    before = stored(server)

    refused = [
        ["nosuchField=1"],                                  # unknown field
        ["SkillDatas.99.isOwn=true"],                       # past the end of the list
        ["SkillDatas.two.isOwn=true"],                      # a list needs a position
        ["tutorialLevel=many"],                             # not a whole number
        ["SkillDatas.2.isOwn=yes"],                         # not true or false
        ["tutorialLevel.deeper=1"],                         # a value has no fields
        ["tutorialLevel=40", "gemData.stoneKey=x"],         # one bad field refuses them all
    ]
    for fields in refused:
        run = prepare(server, *fields)
        if run.returncode != 2 or "nothing was saved" not in run.stderr:
            fail(f"{fields} was not refused: rc={run.returncode} {run.stderr}")
    if stored(server) != before:
        fail("a refused preparation changed the stored record")

    run = prepare(server, "tutorialLevel=40", "gemData.stoneKey=7", "SkillDatas.2.isOwn=true")
    if run.returncode != 0:
        fail(f"the preparation failed: {run.stderr}")

    play(server, 30)                       # loads the prepared record, plays and saves it again
    after = stored(server)
    if after["tutorialLevel"] != 40 or after["gemData"]["stoneKey"] != 7 or after["SkillDatas"][2]["isOwn"] is not True:
        fail(f"the prepared fields did not survive the run: tutorialLevel={after['tutorialLevel']} "
             f"stoneKey={after['gemData']['stoneKey']} skill 2={after['SkillDatas'][2]}")
    print("ok")
finally:
    server_process.terminate()
    server_process.wait(timeout=10)
