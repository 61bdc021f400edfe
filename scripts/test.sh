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
echo "=== fuzz: configuration documents (60 s) ==="
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQZ_FUZZ=ON -DQZ_BENCH=OFF >/dev/null
cmake --build build/fuzz --target qz_fuzz_documents -j"$jobs"
corpus="$(mktemp -d)"
cp fuzz/corpus/* "$corpus"
build/fuzz/fuzz/qz_fuzz_documents -max_total_time=60 -max_len=4096 -print_final_stats=1 \
    "$corpus" >build/fuzz/fuzz.log 2>&1 || { tail -40 build/fuzz/fuzz.log; status=1; }
rm -rf "$corpus"
exit $status
