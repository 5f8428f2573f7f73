#!/usr/bin/env bash
# Runs every benchmark of bench/ and writes bench/out/report.md:
#   1. idcard verify against the floor loop and the peers (python-stdnum, npm idcard,
#      npm id-validator) over one million numbers;
#   2. Google Benchmark cases of the dialog's work;
#   3. start-up to first paint of the dialog beside an empty Qt dialog.
# For a fresh Debian 12 machine as root: installs what it needs. Takes about 20 minutes,
# most of it python-stdnum. ROUNDS (3) and STARTUP_ROUNDS (30) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."

extra=(python3 python3-stdnum xvfb util-linux)
command -v node > /dev/null && command -v npm > /dev/null || extra+=(nodejs npm)
bash scripts/install-deps.sh "${extra[@]}"

build=${VELMORA_BENCH_BUILD_DIR:-build-bench}
out=bench/out
mkdir -p "$out"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"

# The peers, into a git-ignored folder, at the versions the results were taken with.
npm install --prefix "$out/peers" --no-audit --no-fund --silent idcard@4.2.0 id-validator@1.3.0

[[ -s "$out/numbers.txt" ]] || /usr/bin/python3 bench/make_numbers.py 身份证号地区头 "$out/numbers.txt" "$out/kinds.txt"

{
  echo "# Benchmark report"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs),"
  echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)."
  echo
  echo "## Bulk verification against the floor and the peers"
  echo
  /usr/bin/python3 bench/compare_peers.py --build "$build" --numbers "$out/numbers.txt" --kinds "$out/kinds.txt" \
    --peers "$PWD/$out/peers/node_modules" --rounds "${ROUNDS:-3}"
  echo
  echo "## The dialog's work (Google Benchmark)"
  echo
  echo '```'
  "$build/bench/dialog_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>&1 |
    grep -E '^(Benchmark|-|BM_.*_median)'
  echo '```'
  echo
  echo "## Start-up to first paint"
  echo
  /usr/bin/python3 bench/measure_startup.py --build "$build" --rounds "${STARTUP_ROUNDS:-30}"
} | tee "$out/report.md"
