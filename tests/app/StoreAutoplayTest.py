#!/usr/bin/env python3
"""A fresh guest account on the embedded stand-in plays 1800 s: the scripted player buys "dia_0"
once on the local store. The run's database then holds one accepted receipt and one "dia_0"
purchase mail for the account, and the local store keeps nothing pending.

    StoreAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import json
import pathlib
import sqlite3
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import Standalone, fail  # noqa: E402

s = Standalone(*sys.argv[1:5])
fields = s.play_embedded("구매", 1800, 7)
if fields.get("purchases") != "1":
    fail(f"expected purchases=1: {fields}")

user_id = json.loads((s.data / "prefs.json").read_text(encoding="utf-8"))["user_id"]
db = sqlite3.connect(s.data / "server.sqlite")
receipts = db.execute("SELECT product_id, price FROM purchase_receipts WHERE user_id = ?", (user_id,)).fetchall()
if receipts != [("dia_0", 3300)]:
    fail(f"the stand-in holds the receipts {receipts}, expected one of dia_0 at 3300")
# The player claims it afterwards on the purchase tab (InappAutoplayTest.py checks that).
mails = db.execute("SELECT product_id FROM purchase_mail WHERE user_id = ?", (user_id,)).fetchall()
if mails != [("dia_0",)]:
    fail(f"the stand-in holds the purchase mail {mails}, expected one of dia_0")
pending = s.data / "store_purchases.json"
if pending.exists() and json.loads(pending.read_text(encoding="utf-8"))["purchases"]:
    fail(f"the local store still holds pending purchases: {pending.read_text(encoding='utf-8')}")
print("ok")
