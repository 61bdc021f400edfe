#!/usr/bin/env bash
# Builds and runs every test: a normal build, then an AddressSanitizer + UBSan build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"
for preset in debug asan; do
    echo "=== $preset build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
done
status=0
echo "=== debug tests ==="
ctest --preset debug -j"$jobs" || status=1
echo "=== asan tests ==="
ctest --preset asan -j"$jobs" || status=1
exit $status
