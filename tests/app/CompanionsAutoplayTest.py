#!/usr/bin/env python3
"""The aura and pet round of the scripted player on a prepared account: guide level 40, aura 5
and pets 2 and 9 owned (one copy each), nothing worn; a 600 s run wears aura 5 and puts both
pets into battle slots.

    CompanionsAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from standalone import NO_EVENT_PRIZES, Standalone, fail  # noqa: E402

game, gameserver, tool, work = sys.argv[1:5]

with Standalone(game, gameserver, tool, work) as s:
    first = s.play("동료", 30, 4)
    if first.get("aura") != "-1" or first.get("pets") != "0":
        fail(f"a fresh account wears something: {first}")
    s.prepared("tutorialLevel=40",
               "AuraDatas.5.isOwn=true", "AuraDatas.5.itemCount=1",
               "PetDatas.2.isOwn=true", "PetDatas.2.itemCount=1",
               "PetDatas.9.isOwn=true", "PetDatas.9.itemCount=1", *NO_EVENT_PRIZES)
    second = s.play("동료", 600, 4)
    if second.get("aura") != "5" or second.get("pets") != "2":
        fail(f"aura={second.get('aura')} pets={second.get('pets')}: expected aura=5 pets=2")
    stored = s.stored()
    if sorted(p for p in stored["equipPets2"] if p >= 0) != [2, 9]:
        fail(f"the stored slots are {stored['equipPets2']}")
    print("ok")
