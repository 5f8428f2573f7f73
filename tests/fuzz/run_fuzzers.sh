#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++-14, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60), one after another, niced, seeded from the repository's
# data. The corpus grows in build-fuzz/fuzz-corpus/TARGET across runs; an input that breaks a
# promise lands in build-fuzz/fuzz-findings/. Prints executions, speed and coverage per target;
# exits 1 when a target stopped on a finding.
#   bash tests/fuzz/run_fuzzers.sh [SECONDS] [TARGET...]
# TARGET: verdict, region_lines, region_index, arguments, history, table (default: all).
# FUZZ_RUNS=N stops each target after N executions (and after SECONDS, unless SECONDS is 0);
# FUZZ_NO_BUILD=1 skips the build (for a second run beside a first one); FUZZ_SMOKE=1 starts
# from the seeds alone, in a corpus thrown away at the end (the check of scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(verdict region_lines region_index arguments history table)
build=${VELMORA_FUZZ_BUILD_DIR:-build-fuzz}

if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF >/dev/null
  if ! cmake --build "$build" -j"$(nproc)" --target $(printf '%s_fuzzer ' "${targets[@]}") >"$build/fuzz-build.log" 2>&1; then
    tail -n 40 "$build/fuzz-build.log" >&2
    echo "run_fuzzers.sh: the fuzz targets do not build; the whole output is in $build/fuzz-build.log" >&2
    exit 1
  fi
fi

# The targets rewrite scratch files for every input: in memory, removed at the end.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo /tmp )/velmora-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# No allocation stack traces while fuzzing (they cost most of the time); a finding is then
# replayed with the full reports: build-fuzz/tests/fuzz/TARGET_fuzzer FINDING-FILE.
# Nor the filling of new allocations with garbage, the other large cost of small inputs.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0:max_malloc_fill_size=0}

corpus=$build/fuzz-corpus
[ -z "${FUZZ_SMOKE:-}" ] || corpus=$scratch/corpus
findings=$build/fuzz-findings
mkdir -p "$findings"

# Seeds from the repository's data, refreshed on every run.
seed() {   # seed TARGET NAME < bytes
  mkdir -p "$corpus/$1"
  cat >"$corpus/$1/seed-$2"
}
region_files=(身份证号地区头/*.kov)
for file in "${region_files[@]}"; do
  name=$(basename "$file" .kov | od -An -tx1 | tr -d ' \n')
  seed region_lines "$name" <"$file"
  seed region_index "$name" <"$file"
  # Its first codes as numbers, as typed.
  LC_ALL=C cut -d' ' -f1 "$file" | head -5 | sed 's/$/19491231002X/' | while read -r number; do
    printf '%s' "$number" | seed verdict "$number"
  done
done
{ cat 身份证号地区头/北京.kov; printf '\n===\n'; cat 身份证号地区头/天津.kov; printf '\n===\n'; cat 身份证号地区头/河北.kov; } |
  seed region_index three-provinces
for number in 11010519491231002X 110105491231002 810000199001011230 83000019900101123X 110105194902290038; do
  printf '%s' "$number" | seed verdict "$number"
done
printf '\0verify\0--json\0--invalid-only\0--history\0--permits\0110105' | seed arguments verify
printf '\1--province\0江苏\0--city\0徐州市\0--county\0鼓楼区\0--birth\0001990-03\0--sex\0女\0--count\0002\0--seed\0007' |
  seed arguments generate
printf '\1--region=110105\0--length\00015\0--birth\0001950\0--json' | seed arguments region
printf '\2--history\0110105\0--\0--json' | seed arguments lookup
printf '\3--json\0110105491231002' | seed arguments convert
# A small table whose counts line counts it, and rows without one.
rows=$(grep -v '^#' region-history/counties.tsv | sed -n '1000,1040p')
codes=$(printf '%s\n' "$rows" | cut -f1 | sort -u | wc -l)
{
  printf '# Counts: 43 lines, %d codes, 41 spans\n' "$codes"
  grep -m1 '^code' region-history/counties.tsv
  printf '%s\n' "$rows"
} | seed history whole
printf '%s\n' "$rows" | seed history middle
# A table in each encoding: the first byte picks comma (0) and UTF-8 or GBK (4).
{ printf '\0'; iconv -f GBK -t UTF-8 docs/examples/名单.csv; } | seed table utf8
{ printf '\4'; cat docs/examples/名单.csv; } | seed table gbk
printf '\0\357\273\277"a""b",1\r\n"x\ny",\r\n"open' | seed table dialect
printf '\0a,1\rb,"x\ry"\r' | seed table cr-only

printf '%-14s %12s %8s %9s %9s  %s\n' target executions exec/s coverage features findings
failed=0
for target in "${targets[@]}"; do
  case $target in
    verdict) max_len=64 ;;
    arguments | region_index) max_len=256 ;;
    table) max_len=8192 ;;   # four times the fuzz build's row limit
    *) max_len=1024 ;;
  esac
  limit=()
  [ "$seconds" = 0 ] || limit+=(-max_total_time="$seconds")
  [ -z "${FUZZ_RUNS:-}" ] || limit+=(-runs="$FUZZ_RUNS")
  log=$build/fuzz-$target.log
  status=0
  nice "$build/tests/fuzz/${target}_fuzzer" "$corpus/$target" ${limit[@]+"${limit[@]}"} -max_len=$max_len \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  found=none
  if [ "$status" -ne 0 ]; then
    found="exit $status, see $log and $findings/"
    failed=1
  fi
  printf '%-14s %12s %8s %9s %9s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
exit $failed
