#!/usr/bin/env bash
# Builds the game and runs the host's default play script. Extra arguments go to qzgame.
# The build stays quiet: its output goes to build/release/build.log, printed only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
mkdir -p build/release
log=build/release/build.log
if ! { cmake --preset release && cmake --build --preset release -j"$(nproc)" --target qzgame; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "play.sh: the build failed; its log is $log" >&2
    exit 1
fi
exec build/release/app/qzgame "$@"
