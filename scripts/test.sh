#!/usr/bin/env bash
# Builds everything (warnings as errors) and runs every test (ctest), from a fresh Debian 12
# machine as root. Ends with one line that sums up every stage it ran, "velmora tests: PASS"
# or "velmora tests: FAILED in STAGE", with the counts and times of each.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${VELMORA_BUILD_DIR:-build}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
done_stages=()

# Runs one stage with its output shown as it comes; its log is kept for the summary. A failed
# stage ends the run with the summary line.
stage() {   # NAME COMMAND...
  local name=$1 start=$SECONDS status=0
  shift
  "$@" 2>&1 | tee "$logs/stage.log" || status=$?
  local result
  result="$name $(counts "$name" "$logs/stage.log")in $((SECONDS - start)) s"
  if ((status)); then
    echo "velmora tests: FAILED in $result (exit $status)${done_stages[*]+; passed before it: $(joined)}"
    exit "$status"
  fi
  done_stages+=("$result")
}
joined() { local IFS=$'\x1f'; local text="${done_stages[*]}"; echo "${text//$'\x1f'/, }"; }
# What a stage's log says it did: "passed/all " of its tests.
counts() {   # NAME LOG
  local log=$2 all passed
  case $1 in
    ctest | sanitizers)
      sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log" | head -n 1 |
        while read -r failed all; do printf '%d/%d ' $((all - failed)) "$all"; done ;;
    "fuzz smoke")
      # The table's rows: a target, its figures, and "none" when it found nothing.
      all=$(grep -cE '^[a-z_]+ +[0-9?]+ +[0-9?]+ ' "$log" || true)
      passed=$(grep -cE '^[a-z_]+ +[0-9?]+ +[0-9?]+ .* none$' "$log" || true)
      printf '%d/%d targets ' "$passed" "$all" ;;
  esac
  if [[ $1 == sanitizers ]]; then
    printf '+ TSan %d/4 runs ' "$(grep -c 'same as on one thread$' "$log" || true)"
  fi
}
build_all() {
  cmake -S . -B "$build" --log-level=NOTICE -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON \
    -DVELMORA_WERROR=ON "$@" && cmake --build "$build" -j"$(nproc)"
}

stage packages bash scripts/install-deps.sh
stage build build_all "$@"
stage ctest ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# Every fuzz target built with clang and run for 20 s from its seeds: a target that no longer
# compiles or that fails at once stops the run. The long runs: tests/fuzz/run_fuzzers.sh.
stage "fuzz smoke" env FUZZ_SMOKE=1 VELMORA_FUZZ_BUILD_DIR="$build-fuzz-smoke" bash tests/fuzz/run_fuzzers.sh 20
# The same tests under AddressSanitizer + UndefinedBehaviorSanitizer, and the bulk verifier's
# threads under ThreadSanitizer (without the dialog).
stage sanitizers bash scripts/sanitize.sh
echo "velmora tests: PASS — $(joined)"
