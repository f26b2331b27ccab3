#!/usr/bin/env python3
"""A record prepared with tools/prepare_account.py against a standalone gameserver is what the
next headless run plays and saves; bad paths and values are refused and save nothing.

    PrepareAccountTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402


def play(s):
    status = s.play("준비", 30, 5, timeout=300)
    if int(status.get("saves", 0)) < 1:
        fail("the run did not save")


with Standalone(*sys.argv[1:5]) as s:
    play(s)                                # a new account with a stored record
    before = s.stored()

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
        run = s.prepare(*fields)
        if run.returncode != 2 or "nothing was saved" not in run.stderr:
            fail(f"{fields} was not refused: rc={run.returncode} {run.stderr}")
    if s.stored() != before:
        fail("a refused preparation changed the stored record")

    s.prepared("tutorialLevel=40", "gemData.stoneKey=7", "SkillDatas.2.isOwn=true")

    play(s)                                # loads the prepared record, plays and saves it again
    after = s.stored()
    if after["tutorialLevel"] != 40 or after["gemData"]["stoneKey"] != 7 or after["SkillDatas"][2]["isOwn"] is not True:
        fail(f"the prepared fields did not survive the run: tutorialLevel={after['tutorialLevel']} "
             f"stoneKey={after['gemData']['stoneKey']} skill 2={after['SkillDatas'][2]}")
    print("ok")
