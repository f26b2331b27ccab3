#!/usr/bin/env python3
"""A fresh guest account on the embedded stand-in plays 1800 s: the scripted player buys "dia_0"
once on the local store, then claims its purchase mail on the mail panel's purchase tab. The run's
database then holds no unused purchase mail for the account, the claim's forced save reached it,
and the record holds the mail's mileage.

    InappAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import base64
import json
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

s = Standalone(*sys.argv[1:5])
fields = s.play_embedded("구매함", 1800, 7)
if fields.get("purchases") != "1" or fields.get("inapp_claimed") != "1":
    fail(f"expected purchases=1 inapp_claimed=1: {fields}")

user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
db = sqlite3.connect(s.data / "server.sqlite")
mails = db.execute("SELECT product_id, used FROM purchase_mail WHERE user_id = ?", (user_id,)).fetchall()
if mails != [("dia_0", 1)]:
    fail(f"the stand-in holds the purchase mail {mails}, expected one used dia_0")
claims = s.uploads("get_inapp_post_all", s.data / "server.sqlite")
if claims != 1:
    fail(f"{claims} claim-all saves of the purchase mail, expected 1")
(record,) = db.execute("SELECT record FROM accounts WHERE user_id = ?", (user_id,)).fetchone()
gems = json.loads(base64.b64decode(record).decode("utf-8"))["gemData"]
# Nothing else in the run pays mileage, and the player spends none.
if gems.get("mileage") != 330:
    fail(f"the stored record holds {gems.get('mileage')} mileage, expected the mail's 330")
if (s.data / "prefs.json").read_text(encoding="utf-8").find("inapp_claim_pending") >= 0:
    fail("a purchase-mail claim is still unsettled in the preferences")
print("ok")
