#!/usr/bin/env bash
# The virtual sign's window playing a 40-item program (Texte wider than the sign, Date,
# Heure, Temperature and animations, every entry and exit effect, 2 s pauses), offscreen at 25 frames a second: the CPU the whole
# process uses over a window of SECONDS (default 20) after the upload, from /proc/PID/stat,
# as a share of one core. Release build. The sign is the largest one (length 23, height 16:
# 368 x 16 LEDs).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_MEASURED="${SECONDS_MEASURED:-20}"
if [ -z "${NO_BUILD:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target riveruz-sign riveruz-cli >/dev/null
fi
bin=./build/release/bin
work=$(mktemp -d)
trap 'kill "$sign" 2>/dev/null || true; rm -rf "$work"' EXIT

python3 - "$work/program.json" <<'PY'
import json, sys
items = []
for i in range(40):
    kind = i % 5
    effect = i % 18 + 1
    # The shortest pause (2 s), so most of the time goes to effects, scrolls and animations.
    if kind == 0:
        text = f"Message {i}: soldes d'hiver sur tout le magasin, jusqu'au 31 janvier"
        items.append({"itemtype": 41, "text": text, "fontsize": 16, "inmode": effect,
                      "outmode": effect, "stoptime": 1})
    elif kind == 1:
        items.append({"itemtype": 38, "inmode": effect, "outmode": effect, "stoptime": 1})
    elif kind == 2:
        items.append({"itemtype": 39, "inmode": effect, "outmode": effect, "stoptime": 1})
    elif kind == 3:
        items.append({"itemtype": 40, "inmode": effect, "outmode": effect, "stoptime": 1})
    else:
        items.append({"itemtype": i % 36 + 1, "stoptime": 1})
json.dump({"items": items}, open(sys.argv[1], "w"))
PY
mkdir -p "$work/folder"
# Open all week, so the sign plays whatever the time of the measurement.
{
  printf '[system]\nlength=23\nheight=16\n[time]\n'
  for d in 1 2 3 4 5 6 7; do printf 'non-stop%d=1\n' "$d"; done
} > "$work/folder/ziviroda.ini"
"$bin/riveruz-cli" --folder "$work/folder" import "$work/program.json" -o "$work/program.db" >/dev/null

QT_QPA_PLATFORM=offscreen "$bin/riveruz-sign" --window --length 23 --height 16 \
  ${FRAMES:+--dump-frames "$FRAMES"} > "$work/out" &
sign=$!
for _ in $(seq 100); do [ -s "$work/out" ] && break; sleep 0.05; done
device=$(head -1 "$work/out")
"$bin/riveruz-cli" --folder "$work/folder" send "$work/program.db" --port "$device" \
  --target SIGN000001 >/dev/null

ticks() { awk '{print $14 + $15}' "/proc/$sign/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$SECONDS_MEASURED"
after=$(ticks)
end=$(date +%s.%N)
python3 -c "
used = ($after - $before) / $hz
wall = $end - $start
print(f'CPU {used:.2f} s over {wall:.1f} s: {100 * used / wall:.2f} % of one core')"
