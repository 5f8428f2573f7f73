#!/usr/bin/env bash
# Runs every benchmark of bench/ and writes bench/out/report.md:
#   1. idcard against its fair floors on one core (verify in TSV, JSON and --invalid-only,
#      verify --column 2, generate; --history and --permits against the default mode; CPU
#      time of interleaved runs, with the load average; the peak memory of the child) and
#      single calls against /bin/true and the previous version (hyperfine), with the targets;
#   2. idcard verify against the peers (python-stdnum, npm idcard, npm id-validator) over
#      one million numbers;
#   3. Google Benchmark cases of the dialog's work;
#   4. start-up to first paint of the dialog beside an empty Qt dialog.
# For a fresh Debian 12 machine as root: installs what it needs. Takes about 20 minutes,
# most of it python-stdnum; PEERS=0 leaves the peers out (about 3 minutes then).
# RUNS (20), ROUNDS (3) and STARTUP_ROUNDS (30) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."

extra=(python3 python3-stdnum xvfb util-linux hyperfine)
command -v node > /dev/null && command -v npm > /dev/null || extra+=(nodejs npm)
bash scripts/install-deps.sh "${extra[@]}"

build=${VELMORA_BENCH_BUILD_DIR:-build-bench}
out=bench/out
mkdir -p "$out"
# The build type users get (scripts/run.sh, scripts/test.sh, the package), floors included.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"

# The peers, into a git-ignored folder, at the versions the results were taken with.
peers=${PEERS:-1}
[[ $peers == 0 ]] || npm install --prefix "$out/peers" --no-audit --no-fund --silent idcard@4.2.0 id-validator@1.3.0

# The version before the verdict-only path and lazy region loading, built outside the
# repository, for the start-up comparison.
previous=f412402
previous_dir=${TMPDIR:-/tmp}/velmora-$previous
if [[ ! -x $previous_dir/build/cli/idcard ]]; then
  mkdir -p "$previous_dir/src"
  git archive "$previous" | tar -x -C "$previous_dir/src"
  cmake -S "$previous_dir/src" -B "$previous_dir/build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
    -DVELMORA_BUILD_GUI=OFF > /dev/null
  cmake --build "$previous_dir/build" -j"$(nproc)" --target idcard > /dev/null
fi

[[ -s "$out/numbers.txt" ]] || /usr/bin/python3 bench/make_numbers.py 身份证号地区头 "$out/numbers.txt" "$out/kinds.txt"
[[ -s "$out/table.csv" ]] || /usr/bin/python3 bench/make_table.py "$out/numbers.txt" "$out/table.csv"

{
  echo "# Benchmark report"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs),"
  echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)."
  echo
  echo "## idcard against the floors and against a process start"
  echo
  /usr/bin/python3 bench/measure_cli.py --build "$build" --numbers "$out/numbers.txt" \
    --table "$out/table.csv" --previous "$previous_dir/build/cli/idcard" --runs "${RUNS:-20}"
  echo
  if [[ $peers != 0 ]]; then
    echo "## Bulk verification against the peers"
    echo
    /usr/bin/python3 bench/compare_peers.py --build "$build" --numbers "$out/numbers.txt" --kinds "$out/kinds.txt" \
      --peers "$PWD/$out/peers/node_modules" --rounds "${ROUNDS:-3}"
    echo
  fi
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
