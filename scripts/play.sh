#!/usr/bin/env bash
# Builds the game and runs the host's default play script. Extra arguments go to qzgame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target qzgame
exec build/release/app/qzgame "$@"
