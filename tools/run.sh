#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is available, headless otherwise.
# Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target bossrush
# No game server comes with the game: unless told otherwise (--config with a server address),
# play offline.
args=("$@")
case " $* " in
  *" --config "*) ;;
  *) args=(--config content/offline.json "${args[@]}") ;;
esac
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/bossrush "${args[@]}"
else
  echo "No display found: running headless for 600 frames (pass --headless/--frames to choose)." >&2
  exec ./build/bossrush --headless --frames 600 "${args[@]}"
fi
