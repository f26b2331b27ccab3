#!/usr/bin/env python3
"""A fresh guest account of the test build (its own embedded stand-in) plays 1800 s: the scripted
player watches a shop ad, so the run reports a purchase, and the stand-in holds the report of an
ad row (101-111, paid "ad_free") and the save tagged with the row's code.

    ShopAutoplayTest.py GAME GAMESERVER TOOL WORKDIR
"""

import pathlib
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from standalone import fail, status_fields  # noqa: E402

game, work = sys.argv[1], pathlib.Path(sys.argv[4])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
data = work / "data"
run = subprocess.run([game, "--headless", "--fast", "--autoplay", "--auto-login", "guest", "--nickname", "상점",
                      "--seconds", "1800", "--seed", "4", "--data-dir", str(data)],
                     capture_output=True, text=True, timeout=600)
print(run.stdout.strip())
status = status_fields(run.stdout)
if run.returncode != 0 or status is None:
    fail(f"the run did not end in the battle scene (exit {run.returncode}): {run.stderr[-2000:]}")
if int(status.get("shop_buys", 0)) < 1:
    fail(f"no purchase completed: shop_buys={status.get('shop_buys')}")
with sqlite3.connect(f"file:{data / 'server.sqlite'}?mode=ro", uri=True) as db:
    logs = db.execute("SELECT item_idx, use_goods FROM shop_logs").fetchall()
    tags = [tag for (tag,) in db.execute("SELECT log_type FROM uploads")]
if not any(101 <= idx <= 111 and goods == "ad_free" for idx, goods in logs):
    fail(f"no report of an ad row: {logs}")
if not any(tag.startswith("get_shop_code : ad_") for tag in tags):
    fail(f"no save tagged with an ad row's code: {sorted(set(tags))}")
print("ok")
