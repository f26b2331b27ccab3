#!/usr/bin/env python3
"""A fresh guest account on the embedded stand-in plays 1800 s: the scripted player opens the
mailbox and claims the two welcome mails. A standalone gameserver on the run's database then lists
no mail for the account, the claim-all save reached it once, and the stored record holds the
1,000 welcome dice.

    MailAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import shutil
import sys
import urllib.parse
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

s = Standalone(*sys.argv[1:5])
fields = s.play_embedded("우편", 1800, 7)
if fields.get("mail_claimed") != "2":
    fail(f"expected mail_claimed=2: {fields}")

# The standalone server takes over the embedded one's database.
for suffix in ("", "-wal", "-shm"):
    source = s.data / ("server.sqlite" + suffix)
    if source.exists():
        shutil.copy(source, s.work / ("game.sqlite" + suffix))
user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
with s:
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    body = urllib.parse.urlencode({"user_id": user_id}).encode()
    with opener.open(s.server + "post_list.php", body, timeout=10) as reply:
        listed = json.loads(reply.read().decode("utf-8"))
    if listed.get("status") != "SUCCESS" or listed.get("data") != []:
        fail(f"the stand-in still lists mail: {listed}")
    record = s.stored()
claims = s.uploads("get_post_all", s.work / "game.sqlite")
if claims != 1:
    fail(f"{claims} claim-all saves, expected 1")
dice = record["gemData"]["dice"]
if dice < 1000:
    fail(f"the stored record holds {dice} dice, expected the 1,000 welcome dice at least")
print("ok")
