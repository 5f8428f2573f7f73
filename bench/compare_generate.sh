#!/usr/bin/env bash
# idcard generate --count N against its fair floor (bench/generate_floor: the same generator and
# draws, the same lines), with and without --unique, output to /dev/null, on one core
# (taskset -c 0). The runs alternate floor, idcard, floor, idcard ... (PAIRS pairs, default 3),
# so that a change of load falls on both. Prints CPU time (user + system) and wall time of
# every run, their medians, idcard's CPU time over the floor's, and the load average before and
# after.
#
# Usage: bench/compare_generate.sh [COUNT]   (COUNT default 1000000; PAIRS may be set)
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-1000000}
pairs=${PAIRS:-3}
build=${VELMORA_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_GUI=OFF > /dev/null
cmake --build "$build" -j2 --target idcard generate_floor > /dev/null

idcard=$build/cli/idcard
floor=$build/bench/generate_floor
# One run: prints "CPU WALL" in seconds.
timed() {
  /usr/bin/time -f '%U %S %e' -o "$build/time.txt" taskset -c 0 "$@" > /dev/null
  awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' "$build/time.txt"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "generate --count $count, one core, $pairs pairs; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in draw unique; do
  floor_args=(身份证号地区头 "$count" 1)
  idcard_args=(generate --count "$count" --seed 1)
  if [[ $mode == unique ]]; then
    floor_args+=(unique)
    idcard_args+=(--unique)
  fi
  floor_cpu=() floor_wall=() idcard_cpu=() idcard_wall=()
  for ((i = 0; i < pairs; i++)); do
    read -r cpu wall < <(timed "$floor" "${floor_args[@]}")
    floor_cpu+=("$cpu") floor_wall+=("$wall")
    read -r cpu wall < <(timed "$idcard" "${idcard_args[@]}")
    idcard_cpu+=("$cpu") idcard_wall+=("$wall")
  done
  fc=$(printf '%s\n' "${floor_cpu[@]}" | median)
  ic=$(printf '%s\n' "${idcard_cpu[@]}" | median)
  echo
  echo "$mode: floor CPU s ${floor_cpu[*]} (wall ${floor_wall[*]}); idcard ${idcard_args[*]}: CPU s ${idcard_cpu[*]} (wall ${idcard_wall[*]})"
  echo "$mode: median CPU floor $fc s, idcard $ic s, ratio $(awk -v a="$ic" -v b="$fc" 'BEGIN { printf "%.2f", a / b }')"
done
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
