#!/usr/bin/env bash
# Fresh Debian machine to the running program: install what is missing, build, and start
# zor-config with its built-in simulated controller. Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-}
cmake --build "$build" -j2 --target zor-config
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under Xvfb (screen :99 is not visible; use a desktop session to see the window)."
  exec xvfb-run -a "$build/app/zor-config" --demo "$@"
fi
exec "$build/app/zor-config" --demo "$@"
