#!/usr/bin/env python3
"""Two accounts on one standalone gameserver, both prepared with tutorialLevel=40 and 200,000 ruby:
A plays 600 s with --guild-name 검사 and creates it, B plays 600 s and joins it, A plays 120 s more
and sees two members.

    GuildAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

with Standalone(*sys.argv[1:5]) as s:
    a, b = s.work / "a", s.work / "b"
    s.make_prepared((("길드장", a), ("길드원", b)), "tutorialLevel=40", "gemData.ruby=200000")

    first = s.play("길드장", 600, 1, "--guild-name", "검사", data=a)
    if first.get("guild") != "검사":
        fail(f"A did not create its guild: {first}")
    joined = s.play("길드원", 600, 2, data=b)
    if joined.get("guild") != "검사":
        fail(f"B did not join A's guild: {joined}")
    last = s.play("길드장", 120, 3, data=a)
    if last.get("guild") != "검사" or last.get("guild_members") != "2":
        fail(f"A's last run: guild={last.get('guild')} guild_members={last.get('guild_members')}, expected 검사 and 2")
    print("ok")
