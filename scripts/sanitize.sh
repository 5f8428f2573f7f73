#!/usr/bin/env bash
# The core and idcard tests under AddressSanitizer and UndefinedBehaviorSanitizer, then idcard
# verify's worker threads under ThreadSanitizer on a million lines, whose answers must equal
# the one-thread answers line for line, and the built-in rules of the functions asked for by
# several threads at once. Built without the dialog, to save time; each in its own
# build directory (build-asan, build-tsan). scripts/test.sh runs it after the main suite.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

asan=${VELMORA_ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$asan" --log-level=NOTICE -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON \
  -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=ON
cmake --build "$asan" -j"$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The package tests build a consumer without the sanitizers against these sanitized libraries,
# which cannot link: they run in the main suite.
ctest --test-dir "$asan" --output-on-failure -j"$jobs" -E '^package\.'

tsan=${VELMORA_TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$tsan" --log-level=NOTICE -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TSAN=ON \
  -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=ON
cmake --build "$tsan" -j"$jobs" --target idcard functions_tests
TSAN_OPTIONS=halt_on_error=1 "$tsan/functions/tests/functions_tests" --gtest_filter='BuiltInData.RulesBuiltOnce*:BuiltInData.PlacesMadeOnce*'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A million numbers of every kind: valid ones, and every tenth line broken in one of five ways.
"$asan/cli/idcard" generate --count 1000000 --seed 12 | cut -f1 | awk '{
  k = NR % 10
  if (k == 1) print substr($0, 1, 17) (substr($0, 18) == "0" ? "1" : "0")   # check character
  else if (k == 2) print substr($0, 1, 16)                                  # length
  else if (k == 3) print "99" substr($0, 3)                                 # region
  else if (k == 4) print substr($0, 1, 10) "13" substr($0, 13)              # date
  else if (k == 5) print substr($0, 1, 7) "x" substr($0, 9)                 # digits
  else print
}' >"$work/numbers"

# idcard verify OPTIONS... on INPUT under ThreadSanitizer (on every core, or the threads the
# options name) must exit 1, as a list with failures does, and write what one thread wrote in
# the file ONE.
same_as_one_thread() {   # INPUT ONE OPTIONS...
  local input=$1 one=$2 status=0
  shift 2
  TSAN_OPTIONS=halt_on_error=1:exitcode=66 "$tsan/cli/idcard" verify "$@" <"$input" >"$work/threads" || status=$?
  if [ "$status" -ne 1 ]; then
    echo "sanitize: idcard verify $* under ThreadSanitizer exited with $status" >&2
    exit 1
  fi
  if ! cmp -s "$work/threads" "$one"; then
    echo "sanitize: idcard verify $*: threaded answers differ from one-thread answers" >&2
    exit 1
  fi
  echo "sanitize: idcard verify $*: $(wc -l <"$work/threads") lines, same as on one thread"
}

for options in "" "--json" "--invalid-only"; do
  # The same numbers as arguments: answered one after another on one thread.
  xargs -d '\n' -n 20000 "$asan/cli/idcard" verify $options <"$work/numbers" >"$work/one" || true
  same_as_one_thread "$work/numbers" "$work/one" $options
done

# A table of the same numbers, every third row's first field quoted with a line break in it, so
# that rows cross the blocks the threads share: eight threads answer as one does.
awk '{ print (NR % 3 == 0 ? "\"row\n" NR "\"" : "row " NR) "," $0 }' "$work/numbers" >"$work/table"
"$asan/cli/idcard" verify --column 2 --threads 1 <"$work/table" >"$work/one" || true
same_as_one_thread "$work/table" "$work/one" --column 2 --threads 8
