#!/usr/bin/env bash
# Requests per second of the stand-in's ranking scripts on loopback, measured with wrk, with 10,000
# ranked accounts: "get_rank.php" for random nicknames (goal: 2,000 requests/s, which is 10,000
# players polling every 5 s), and "get_stage_rank.php" answering "skip" (the list time the board
# holds) and the full top-100 list (a board that holds none). Not part of CI (it needs wrk and a
# release build):
#   cmake --preset release && cmake --build --preset release --target gameserver
#   bench/ranking_load.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
server=${GAMESERVER:-build/release/server/gameserver}
command -v wrk >/dev/null || { echo "ranking_load: needs wrk (apt-get install wrk)"; exit 2; }
[ -x "$server" ] || { echo "ranking_load: build $server first"; exit 2; }

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
start() {
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "$server" --port "$port" --db "$work/load.sqlite" --keep-alive > "$work/server.log" 2>&1 &
    pid=$!
    for _ in $(seq 50); do grep -q listening "$work/server.log" && break; sleep 0.1; done
    url="http://127.0.0.1:$port/"
}

# The first start makes the schema; the ranked accounts go straight into the stage ranking.
start
kill $pid; wait $pid 2>/dev/null || true
python3 - "$work/load.sqlite" <<'PY'
import random, sqlite3, sys
random.seed(7)
db = sqlite3.connect(sys.argv[1])
rows = [(f"user{i:05d}", f"랭커{i:05d}", random.randint(0, 3000), random.randint(1, 300), "skin0",
         f"2026-12-{random.randint(1, 26):02d} {random.randint(0, 23):02d}:00:00") for i in range(10000)]
db.executemany("INSERT INTO stage_ranks (user_id, nickname, stage, level, skin_index, server_time) VALUES (?, ?, ?, ?, ?, ?)", rows)
db.commit()
print(f"{db.execute('SELECT COUNT(*) FROM stage_ranks').fetchone()[0]} ranked accounts")
PY
start

cat > "$work/rank.lua" <<'LUA'
math.randomseed(os.time())
function request()
    -- "랭커" percent-encoded, then a random account's number
    return wrk.format("GET", string.format("/get_rank.php?nickname=%%EB%%9E%%AD%%EC%%BB%%A4%05d", math.random(0, 9999)))
end
LUA
echo "== get_rank.php (random ranked nicknames)"
curl -s "${url}get_rank.php?nickname=%EB%9E%AD%EC%BB%A400042"; echo " <- rank of 랭커00042"
wrk -t${WRK_THREADS:-2} -c${WRK_CONNECTIONS:-8} -d"${seconds}s" -s "$work/rank.lua" "$url" | grep -E "Requests/sec|Latency|requests in|Non-2xx"

cat > "$work/post.lua" <<'LUA'
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = ""
LUA
list=$(curl -s -X POST -d "" "${url}get_stage_rank.php?date=")
time=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1].split("*")[0], safe=""))' "$list")
echo "== get_stage_rank.php full list ($(printf '%s' "$list" | wc -c) bytes)"
wrk -t${WRK_THREADS:-2} -c${WRK_CONNECTIONS:-8} -d"${seconds}s" -s "$work/post.lua" "${url}get_stage_rank.php?date=" |
    grep -E "Requests/sec|Latency|requests in|Non-2xx"
echo "== get_stage_rank.php skip ($(curl -s -X POST -d "" "${url}get_stage_rank.php?date=$time"))"
wrk -t${WRK_THREADS:-2} -c${WRK_CONNECTIONS:-8} -d"${seconds}s" -s "$work/post.lua" "${url}get_stage_rank.php?date=$time" |
    grep -E "Requests/sec|Latency|requests in|Non-2xx"
