"""Headless runs of the game against a standalone gameserver, for the end-to-end checks.

    with Standalone(game, gameserver, tool, work) as s:
        status = s.play("준비", 30, seed=5)
        s.prepared("tutorialLevel=40")
        a, b = s.play_together([("하나", data_a, 1, []), ("둘", data_b, 2, [])], 180)
"""

import base64
import json
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import urllib.request


# Prepared fields that spend the day's roulette spins and event draws, for checks whose counts
# their prizes (keys, tickets, rubies) would move.
NO_EVENT_PRIZES = ("rouletteCount=0", "randomEventCount=5", "randomEventCount2=5")


def fail(why):
    print("FAIL:", why)
    sys.exit(1)


def status_fields(stdout):
    """The last battle-scene status line as a dict, or None when the run never got there."""
    lines = re.findall(r"^status: scene=battle .*$", stdout, re.M)
    if not lines:
        return None
    return dict(re.findall(r"(\w+)=(\S+)", lines[-1]))


class Standalone:
    def __init__(self, game, gameserver, tool, work, data="data"):
        self.game, self.gameserver, self.tool = game, gameserver, tool
        self.work = pathlib.Path(work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.data = self.work / data
        self.server = None
        self._process = None

    def __enter__(self):
        self._start()
        return self

    def __exit__(self, *_):
        self._stop()
        return False

    def restart(self, *extra):
        """Stops the stand-in and starts it again on its database, with extra options (for example
        "--clock-offset", "3600"); it may listen on another port, which later runs use."""
        self._stop()
        self._start(*extra)

    def _start(self, *extra):
        self._process = subprocess.Popen([self.gameserver, "--port", "0", "--db", str(self.work / "game.sqlite"),
                                          *extra], stdout=subprocess.PIPE, text=True)
        line = self._process.stdout.readline()
        match = re.search(r"127\.0\.0\.1:([0-9]+)", line)
        if not match:
            self._stop()
            fail(f"gameserver did not say where it listens: {line!r}")
        self.server = f"http://127.0.0.1:{match.group(1)}/"

    def _stop(self):
        if self._process:
            self._process.terminate()
            self._process.wait(timeout=10)
            self._process = None

    def play(self, nickname, seconds, seed, *extra, data=None, timeout=600, login="google"):
        """Plays one headless run; fails the check unless it ends in the battle scene."""
        return self._run(nickname, seconds, seed, login, data or self.data, timeout, "--server", self.server, *extra)

    def play_embedded(self, nickname, seconds, seed, login="guest", timeout=900):
        """A headless run on a fresh data folder with the game's embedded stand-in (its database is
        the data folder's server.sqlite); fails the check unless it ends in the battle scene."""
        return self._run(nickname, seconds, seed, login, self.data, timeout)

    def _run(self, nickname, seconds, seed, login, data, timeout, *extra):
        run = subprocess.run([self.game, "--headless", "--fast", "--autoplay", "--auto-login", login,
                              "--nickname", nickname, "--seconds", str(seconds), "--seed", str(seed),
                              "--data-dir", str(data), *extra],
                             capture_output=True, text=True, timeout=timeout)
        print(run.stdout.strip())
        if run.returncode != 0:
            fail(f"game exited with {run.returncode}: {run.stderr[-2000:]}")
        fields = status_fields(run.stdout)
        if fields is None:
            fail("the run did not end in the battle scene")
        return fields

    def make_prepared(self, accounts, *fields):
        """Makes each (nickname, data folder) account with a short run, then sets `fields` on its
        record; fails the check when a preparation fails."""
        for nickname, data in accounts:
            self.play(nickname, 20, 1, data=data)
            self.prepared(*fields, data=data)

    def play_together(self, runs, seconds, timeout=900):
        """Plays several games at once at real pace (no --fast), each a (nickname, data, seed, extra)
        tuple, or with a fifth item, that run's own seconds; fails the check unless every run ends in
        the battle scene. Returns their status fields in the order given."""
        games = []
        for nickname, data, seed, extra, *own in runs:
            length = own[0] if own else seconds
            games.append(subprocess.Popen([self.game, "--headless", "--autoplay", "--auto-login", "google",
                                           "--nickname", nickname, "--seconds", str(length), "--seed", str(seed),
                                           "--data-dir", str(data), "--server", self.server, *extra],
                                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
        results = []
        for (nickname, *_), game in zip(runs, games):
            try:
                stdout, stderr = game.communicate(timeout=timeout)
            except subprocess.TimeoutExpired:
                for other in games:
                    other.kill()
                fail(f"the run of {nickname} did not end in time")
            print(stdout.strip())
            if game.returncode != 0:
                fail(f"the game of {nickname} exited with {game.returncode}: {stderr[-2000:]}")
            fields = status_fields(stdout)
            if fields is None:
                fail(f"the run of {nickname} did not end in the battle scene")
            results.append(fields)
        return results

    def uploads(self, log_type, database, data=None, prefix=False):
        """How many uploads of a kind (with `prefix`, of every kind starting so) a stand-in database
        holds for the account of a data folder."""
        prefs = (data or self.data) / "prefs.json"
        user_id = json.loads(prefs.read_text(encoding="utf-8"))["user_id"]
        with sqlite3.connect(database) as db:
            if prefix:
                return db.execute("SELECT COUNT(*) FROM uploads WHERE user_id = ? AND substr(log_type, 1, ?) = ?",
                                  (user_id, len(log_type), log_type)).fetchone()[0]
            return db.execute("SELECT COUNT(*) FROM uploads WHERE user_id = ? AND log_type = ?",
                              (user_id, log_type)).fetchone()[0]

    def prepare(self, *fields, data=None):
        """Runs tools/prepare_account.py on the account of a data folder; returns the finished process."""
        return subprocess.run([sys.executable, self.tool, "--server", self.server,
                               "--data-dir", str(data or self.data), *fields],
                              capture_output=True, text=True, timeout=60)

    def prepared(self, *fields, data=None):
        """Sets `fields` on the account of a data folder; fails the check when the tool refuses."""
        run = self.prepare(*fields, data=data)
        if run.returncode != 0:
            fail(f"the preparation of {data or self.data} failed: {run.stderr}")

    def stored(self, data=None):
        """The record the server holds for the account of a data folder."""
        prefs = (data or self.data) / "prefs.json"
        user_id = json.loads(prefs.read_text(encoding="utf-8"))["user_id"]
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with opener.open(self.server + "load_data.php?user_id=" + user_id, timeout=10) as reply:
            return json.loads(base64.b64decode(reply.read()).decode("utf-8"))
