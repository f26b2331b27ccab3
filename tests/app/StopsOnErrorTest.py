#!/usr/bin/env python3
"""A headless run that cannot play says why: exit 3 and `error=` with the panel's text when the
server cannot be reached or never answers; exit 1 naming the data folder when it cannot be
written, before anything is played.

    StopsOnErrorTest.py GAME WORKDIR
"""

import pathlib
import re
import shutil
import socket
import subprocess
import sys

game, work = sys.argv[1], pathlib.Path(sys.argv[2])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
failures = []

# Accepts connections and never answers: the game's requests end with their time-out.
silent = socket.socket()
silent.bind(("127.0.0.1", 0))
silent.listen(16)
silent_url = f"http://127.0.0.1:{silent.getsockname()[1]}/"

not_a_folder = work / "a-file"
not_a_folder.write_text("")

# (what, server, data folder, exit code, what the output must hold)
cases = [
    ("unreachable server", "http://127.0.0.1:1/", work / "d1", 3, r"status: .* error=서버가_일시적으로_불안정합니다\."),
    ("server that never answers", silent_url, work / "d2", 3, r"status: .* error=서버가_일시적으로_불안정합니다\."),
    ("data folder under a file", None, not_a_folder / "data", 1, r"^game: the data folder .*a-file/data cannot be written"),
    ("data folder under a file, with a server", "http://127.0.0.1:1/", not_a_folder / "data", 1,
     r"^game: the data folder .*a-file/data cannot be written"),
]
for what, server, data, code, expected in cases:
    args = [game, "--headless", "--fast", "--autoplay", "--auto-login", "google", "--nickname", "가",
            "--seconds", "60", "--data-dir", str(data)]
    if server:
        args += ["--server", server]
    run = subprocess.run(args, capture_output=True, text=True, timeout=120)
    out = run.stdout + run.stderr
    print(f"{what}: exit {run.returncode}\n{run.stdout.strip()}")
    if run.returncode != code:
        failures.append(f"{what}: exit {run.returncode}, not {code}")
    if not re.search(expected, out, re.M):
        failures.append(f"{what}: no match for {expected!r} in {out[-600:]!r}")
    if code == 1 and run.stdout.strip():
        failures.append(f"{what}: played ({run.stdout.strip()!r}) though the data folder cannot be written")
silent.close()

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
