#!/usr/bin/env bash
# The editor's start, whole process, offscreen: from exec to the main window's first paint
# (riveruz --quit-after-first-paint ends right after it). Release build; needs hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target riveruz >/dev/null
QT_QPA_PLATFORM=offscreen hyperfine -N --warmup 5 --runs "${RUNS:-50}" \
  './build/release/bin/riveruz --quit-after-first-paint' "$@"
