#!/usr/bin/env bash
# Velmora's --help and --version answered with no display at all (no DISPLAY, no
# WAYLAND_DISPLAY, no QT_QPA_PLATFORM): the text on standard output, nothing else, exit 0.
# Usage: start_options_test.sh VELMORA VERSION
set -uo pipefail
velmora=$1
version=$2
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
home=$scratch/home
mkdir "$home"

for case in "--version|Velmora $version" "--help|Usage: Velmora" "-platform offscreen --version|Velmora $version"; do
  arguments=${case%%|*}
  expected=${case#*|}
  # shellcheck disable=SC2086  # the arguments are words
  env -i PATH=/usr/bin:/bin HOME="$home" "$velmora" $arguments >"$scratch/out" 2>"$scratch/err"
  status=$?
  ((status == 0)) || fail "Velmora $arguments exited with $status: $(cat "$scratch/err")"
  [[ $(head -n 1 "$scratch/out") == "$expected"* ]] || fail "Velmora $arguments said: $(cat "$scratch/out")"
  [[ ! -s $scratch/err ]] || fail "Velmora $arguments wrote to standard error: $(cat "$scratch/err")"
done
[[ -z $(ls -A "$home") ]] || fail "something was written: $(ls -A "$home")"
((failures == 0)) && echo "Velmora --help and --version answered without a display"
exit $((failures > 0))
