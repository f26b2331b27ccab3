#!/usr/bin/env python3
"""Two players who see each other: two accounts on one standalone gameserver, both prepared with
tutorialLevel=40 and 200,000 ruby, play at once at real pace for 180 s, A with --guild-name 채팅.
B joins A's guild; each greets on the chat's full channel and sees the other's message. Neither
holds a dungeon key, so the scripted dungeon visit stays on the stage (a run there would take the
whole three minutes), and both leave the growth screens alone. A plays on for 70 s after B's
three minutes: its guild state is the server's as of its last minutely refresh, and B's join can
come late in B's run, after the earlier visits; A's refresh at 240 s then holds it.

    ChatAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

with Standalone(*sys.argv[1:5]) as s:
    a, b = s.work / "a", s.work / "b"
    no_keys = [f"gemData.{key}=0" for key in ("stoneKey", "summonKey", "skillKey", "bossKey", "goldKey", "auraKey",
                                               "hextechKey")]
    s.make_prepared((("말하는이", a), ("듣는이", b)), "tutorialLevel=40", "gemData.ruby=200000", *no_keys)

    # The growth visits (stats, skills, abilities, presets) would take most of three minutes.
    first, second = s.play_together([("말하는이", a, 1, ["--guild-name", "채팅", "--no-growth"], 250),
                                     ("듣는이", b, 2, ["--no-growth"])], 180)
    for who, line in (("A", first), ("B", second)):
        for key, want in (("guild", "채팅"), ("guild_members", "2"), ("chat_sent", "1"), ("chat_seen", "1")):
            if line.get(key) != want:
                fail(f"{who}'s status line has {key}={line.get(key)}, expected {want}: {line}")
    print("ok")
