#!/usr/bin/env bash
# CPU use of an idle main screen in a real X window (Xvfb): focused, then with another window
# focused. Prints "<case> focused: N% unfocused: M%" for a first launch (the tutorial's veil) and
# a returning player (level 7, today's reward taken). Builds given side by side run at once, so
# their figures share the machine's load.
# usage: bench/idle/cpu.sh [build dir ...]   (default: build; needs xvfb-run, xdotool, xterm)
set -euo pipefail
builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=(build)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
today=$(python3 -c 'import datetime; d = datetime.date.today(); print((d - datetime.date(1, 1, 1)).days * 864000000000)')

returning() { # a player record past the tutorial, with today's sign-in reward taken
  mkdir -p "$1"
  python3 - "$1/prefs.db" '{"gameLevel":7,"unlockedGameLevel":7,"tutorial":10,"energy":30,"coin":320,"diamond":45,"lastSignDateTicks":'"$today"'}' <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES('Tavrine.GameLocalData', 0, ?)", (sys.argv[2],))
db.commit()
PY
}

measure() { # binary data-dir -> "focused: N% unfocused: M%"
  xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
    "$0" --data-dir "$1" >/dev/null 2>&1 & P=$!
    sleep 9
    W=$(xdotool search --name Tavrine | head -1)
    xdotool mousemove --window "$W" 55 55 click 1 # the start-up advert closes top left
    sleep 3
    ticks() { awk "{print \$14+\$15}" /proc/$P/stat; }
    hz=$(getconf CLK_TCK)
    t0=$(ticks); sleep 10; t1=$(ticks)
    f=$(( (t1 - t0) * 100 / hz / 10 ))
    xterm -geometry 10x10+0+0 >/dev/null 2>&1 & X=$!
    sleep 1; xdotool windowfocus "$(xdotool search --pid $X | head -1)" 2>/dev/null || true
    sleep 2
    t0=$(ticks); sleep 10; t1=$(ticks)
    echo "focused: $f% unfocused: $(( (t1 - t0) * 100 / hz / 10 ))%"
    kill $P $X' "$1" "$2"
}

i=0
for b in "${builds[@]}"; do
  for c in first-launch returning; do
    d="$work/$i-$c"; mkdir -p "$d"
    [ $c = returning ] && returning "$d"
    (echo "$b $c $(measure "$b/tavrine" "$d")" >"$work/$i-$c.txt") &
  done
  i=$((i + 1))
done
wait
cat "$work"/*.txt
