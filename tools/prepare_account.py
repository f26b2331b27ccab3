#!/usr/bin/env python3
"""Sets fields of a game account's stored record, for headless checks of screens a fresh account
cannot reach yet.

    tools/prepare_account.py --server http://127.0.0.1:8080/ --data-dir DIR tutorialLevel=40 \\
        gemData.stoneKey=5 SkillDatas.2.isOwn=true

The account and its device are the ones the game keeps in DIR/prefs.json. The record is loaded
through "load_data.php", every field is set, and the record is saved back through
"save_data.php" as that device. A path is dotted keys, with list positions as numbers; a value
must fit the field's present type (true/false, a whole number, a number, text, or JSON for a
list or an object). A bad path or value is refused before anything is saved.

Exit codes: 0 saved, 1 the server or the stored record failed, 2 a bad argument, path or value.
"""

import argparse
import base64
import json
import math
import pathlib
import re
import sys
import urllib.error
import urllib.parse
import urllib.request

INT32 = (-(2**31), 2**31 - 1)
TIMEOUT = 10  # seconds


class Refused(Exception):
    """A bad argument, path or value: exit 2, nothing saved."""


class Failed(Exception):
    """The server or the stored record: exit 1, nothing saved."""


def project_version():
    cmake = pathlib.Path(__file__).resolve().parent.parent / "CMakeLists.txt"
    try:
        match = re.search(r"project\([^)]*VERSION\s+([0-9][0-9.]*)", cmake.read_text())
    except OSError:
        match = None
    return match.group(1) if match else "1.0.0"


def read_ids(data_dir):
    prefs = pathlib.Path(data_dir) / "prefs.json"
    try:
        values = json.loads(prefs.read_text(encoding="utf-8"))
    except FileNotFoundError:
        raise Refused(f"{prefs} does not exist: run the game once with this data folder first")
    except (OSError, ValueError) as e:
        raise Refused(f"{prefs} cannot be read: {e}")
    user_id = values.get("user_id", "") if isinstance(values, dict) else ""
    if not isinstance(user_id, str) or not user_id:
        raise Refused(f"{prefs} holds no account (user_id): sign in once with this data folder first")
    inside_id = values.get("inside_id", "")
    return user_id, inside_id if isinstance(inside_id, str) else ""


def request(url, form=None):
    data = urllib.parse.urlencode(form).encode() if form is not None else None
    # The stand-in runs on loopback: never through a proxy.
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    try:
        with opener.open(urllib.request.Request(url, data=data), timeout=TIMEOUT) as reply:
            return reply.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as e:
        if e.code == 404:
            return None
        raise Failed(f"{url}: the server answered {e.code}")
    except (urllib.error.URLError, OSError) as e:
        raise Failed(f"{url}: {getattr(e, 'reason', e)}")


def load_record(server, user_id):
    url = server + "load_data.php?" + urllib.parse.urlencode({"user_id": user_id})
    text = request(url)
    if text is None or not text.strip():
        raise Failed(f"the server stores no record for account {user_id}")
    try:
        record = json.loads(base64.b64decode(text.strip(), validate=True).decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as e:
        raise Failed(f"the stored record of {user_id} cannot be read: {e}")
    if not isinstance(record, dict):
        raise Failed(f"the stored record of {user_id} is not an object")
    return record


def parse_value(text, current, path):
    def bad(kind):
        return Refused(f"{path}: '{text}' is not {kind} (the field holds {json.dumps(current, ensure_ascii=False)[:60]})")

    if isinstance(current, bool):
        if text not in ("true", "false"):
            raise bad("true or false")
        return text == "true"
    if isinstance(current, int):
        if not re.fullmatch(r"-?[0-9]+", text):
            raise bad("a whole number")
        value = int(text)
        # The game keeps most whole numbers in 32 bits; a wider value would make the record unreadable.
        low, high = INT32
        if not (low <= value <= high) and low <= current <= high:
            raise Refused(f"{path}: {value} is outside {low}..{high}")
        return value
    if isinstance(current, float):
        try:
            value = float(text)
        except ValueError:
            raise bad("a number")
        if not math.isfinite(value):
            raise bad("a finite number")
        return value
    if isinstance(current, str):
        return text
    try:
        value = json.loads(text)
    except ValueError:
        raise bad("JSON")
    if type(value) is not type(current):
        raise bad("JSON of the same kind")
    return value


def set_field(record, assignment):
    path, sep, text = assignment.partition("=")
    if not sep or not path:
        raise Refused(f"'{assignment}' is not PATH=VALUE")
    keys = path.split(".")
    node = record
    for depth, key in enumerate(keys):
        where = ".".join(keys[: depth + 1])
        last = depth == len(keys) - 1
        if isinstance(node, dict):
            if key not in node:
                raise Refused(f"{path}: the record has no field {where}")
            if last:
                node[key] = parse_value(text, node[key], path)
                return
            node = node[key]
        elif isinstance(node, list):
            if not re.fullmatch(r"[0-9]+", key):
                raise Refused(f"{path}: {where} needs a list position, not '{key}'")
            index = int(key)
            if index >= len(node):
                raise Refused(f"{path}: {where} is past the end of a list of {len(node)}")
            if last:
                node[index] = parse_value(text, node[index], path)
                return
            node = node[index]
        else:
            raise Refused(f"{path}: {'.'.join(keys[:depth])} is a value, not a list or an object")


def save_record(server, user_id, inside_id, record, version, tag):
    text = json.dumps(record, ensure_ascii=False, separators=(",", ":"), allow_nan=False)
    form = {
        "client_version": version,
        "name": record.get("nickname", ""),
        "user_id": user_id,
        "inside_id": inside_id,
        "log_type": tag,
        "data": base64.b64encode(text.encode("utf-8")).decode("ascii"),
    }
    reply = request(server + "save_data.php", form)
    if reply is None or "업데이트 성공" not in reply:
        raise Failed(f"the server did not store the record: {reply!r}")


def main(argv):
    parser = argparse.ArgumentParser(description="Set fields of a game account's stored record.")
    parser.add_argument("--server", required=True, help="the game server, e.g. http://127.0.0.1:8080/")
    parser.add_argument("--data-dir", required=True, help="the game's data folder of the account")
    parser.add_argument("--client-version", default=project_version(), help="the version the save names")
    parser.add_argument("--tag", default="prepare_account", help="the save's log type")
    parser.add_argument("fields", nargs="+", metavar="PATH=VALUE")
    args = parser.parse_args(argv)
    server = args.server if args.server.endswith("/") else args.server + "/"
    try:
        if not urllib.parse.urlsplit(server).scheme in ("http", "https"):
            raise Refused(f"--server needs an http or https address, not '{args.server}'")
        user_id, inside_id = read_ids(args.data_dir)
        record = load_record(server, user_id)
        for assignment in args.fields:
            set_field(record, assignment)
        save_record(server, user_id, inside_id, record, args.client_version, args.tag)
    except Refused as e:
        print(f"prepare_account: {e}; nothing was saved", file=sys.stderr)
        return 2
    except Failed as e:
        print(f"prepare_account: {e}; nothing was saved", file=sys.stderr)
        return 1
    print(f"prepare_account: saved {len(args.fields)} field(s) of {user_id}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
