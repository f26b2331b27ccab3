#!/usr/bin/env bash
# Requests per second of the server stand-in on loopback, measured with wrk: "time_check.php" and
# "save_data.php" with a full record, the equipment draw at 10 and 30,000, and "purchase_check.php"
# with a fresh signed receipt in every request. Not part of CI (it needs wrk and a release build):
#   cmake --preset release && cmake --build --preset release --target gameserver
#   bench/server_load.sh [seconds]
# GAMESERVER=path measures another build of the server (the figures before a change, say).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
server=${GAMESERVER:-build/release/server/gameserver}
command -v wrk >/dev/null || { echo "server_load: needs wrk (apt-get install wrk)"; exit 2; }
[ -x "$server" ] || { echo "server_load: build $server first"; exit 2; }

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$server" --port "$port" --db "$work/load.sqlite" --keep-alive > "$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 50); do grep -q listening "$work/server.log" && break; sleep 0.1; done
url="http://127.0.0.1:$port/"

# A full record: every field of the game's record (server/record-keys.txt), its arrays filled to
# about the size of a late player's record (~430 KB of Base64).
python3 - "$work" <<'PY'
import base64, json, sys, urllib.parse
work = sys.argv[1]
empty = {"flag": False, "int": 0, "text": "", "array": [], "object": {}}
record = {}
for line in open("server/record-keys.txt", encoding="utf-8"):
    if line.strip() and not line.startswith("#"):
        key, kind = line.split()
        record[key] = empty[kind]
        if kind == "array":
            record[key] = [{"level": i, "isOwn": True, "itemCount": 3, "AdvencedUpLevel": 1} for i in range(70)]
record["nickname"] = "부하시험"
data = base64.b64encode(json.dumps(record, separators=(",", ":"), ensure_ascii=False).encode()).decode()
def form(fields):
    return "&".join(f"{k}={urllib.parse.quote(v, safe='')}" for k, v in fields)
open(f"{work}/new.body", "w").write(form([("name", "부하시험"), ("user_id", "bench01"), ("data", data)]))
open(f"{work}/save.body", "w").write(form([("client_version", "1.0.0"), ("name", "부하시험"), ("user_id", "bench01"),
                                            ("inside_id", "device01"), ("log_type", "load"), ("data", data)]))
open(f"{work}/time.body", "w").write(form([("user_id", "bench01")]))
print(f"record: {len(data)} Base64 characters")
PY
post() { curl -s -H 'Content-Type: application/x-www-form-urlencoded' --data-binary "@$work/$1" "$url$2"; }
post new.body save_data.php >/dev/null
post save.body save_data.php | grep -q "업데이트 성공" || { echo "server_load: the record was not stored"; exit 1; }

for script in time_check.php save_data.php; do
    body=$work/time.body
    [ "$script" = save_data.php ] && body=$work/save.body
    cat > "$work/post.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
local f = io.open("$body", "rb"); wrk.body = f:read("*a"); f:close()
LUA
    echo "== $script"
    wrk -t${WRK_THREADS:-2} -c${WRK_CONNECTIONS:-8} -d"${seconds}s" -s "$work/post.lua" "$url$script" | grep -E "Requests/sec|Latency|requests in|Non-2xx"
done

# The equipment draw: a GET with the stored experience and the batch size.
for count in 10 30000; do
    echo "== api/draw_proc.php count=$count"
    wrk -t${WRK_THREADS:-2} -c${WRK_CONNECTIONS:-8} -d"${seconds}s" "${url}api/draw_proc.php?draw=1000&count=$count" |
        grep -E "Requests/sec|Latency|requests in|Non-2xx"
done

# The receipt check: every request carries a receipt of its own (a new transaction), signed as the
# local store signs them with the key of the stand-in's default configuration, so each request
# verifies, records and makes one purchase mail.
python3 - "$work" "$seconds" <<'PY'
import hashlib, hmac, json, sys, urllib.parse, uuid
work, seconds = sys.argv[1], int(sys.argv[2])
key = json.load(open("server/default-config.json", encoding="utf-8"))["receipt_key"].encode()
with open(f"{work}/receipts.body", "w") as out:
    for _ in range(max(seconds, 1) * 8000):
        payload = json.dumps({"transaction_id": uuid.uuid4().hex, "product_id": "dia_0", "price": 3300,
                              "time": "2026-12-26T21:00:00Z"}, separators=(",", ":"))
        receipt = json.dumps({"payload": payload, "signature": hmac.new(key, payload.encode(), hashlib.sha256).hexdigest()},
                             separators=(",", ":"))
        fields = [("data", receipt), ("user_id", "bench01"), ("price", "3300"), ("return_type", "post")]
        out.write("&".join(f"{k}={urllib.parse.quote(v, safe='')}" for k, v in fields) + "\n")
PY
threads=${WRK_THREADS:-2}
cat > "$work/receipts.lua" <<LUA
local bodies = {}
for line in io.lines("$work/receipts.body") do bodies[#bodies + 1] = line end
local made = 0
function setup(thread) thread:set("first", made); made = made + 1 end
function init() nextBody = first end
function request()
    local body = bodies[(nextBody % #bodies) + 1]
    nextBody = nextBody + $threads
    return wrk.format("POST", nil, {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
LUA
echo "== purchase_check.php (fresh receipts)"
wrk -t"$threads" -c${WRK_CONNECTIONS:-8} -d"${seconds}s" -s "$work/receipts.lua" "${url}purchase_check.php" |
    grep -E "Requests/sec|Latency|requests in|Non-2xx"
python3 - "$work/load.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
receipts = db.execute("SELECT COUNT(*) FROM purchase_receipts").fetchone()[0]
mails = db.execute("SELECT COUNT(*) FROM purchase_mail").fetchone()[0]
print(f"   {receipts} receipts recorded, {mails} purchase mails")
PY
