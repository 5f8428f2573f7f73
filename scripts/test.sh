#!/usr/bin/env bash
# Builds everything (warnings as errors) and runs every test (ctest), from a fresh Debian 12
# machine as root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${VELMORA_BUILD_DIR:-build}
cmake -S . -B "$build" --log-level=NOTICE -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON -DVELMORA_WERROR=ON "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# Every fuzz target built with clang and run for 20 s from its seeds: a target that no longer
# compiles or that fails at once stops the run. The long runs: tests/fuzz/run_fuzzers.sh.
FUZZ_SMOKE=1 VELMORA_FUZZ_BUILD_DIR="$build-fuzz-smoke" bash tests/fuzz/run_fuzzers.sh 20
# The same tests under AddressSanitizer + UndefinedBehaviorSanitizer, and the bulk verifier's
# threads under ThreadSanitizer (without the dialog).
bash scripts/sanitize.sh
