#!/usr/bin/env bash
# Debian's checker on every package the build makes (whatever cpack writes): no errors.
# Warnings are printed; those that are intended are overridden in packaging/lintian/, with why.
# Usage: lintian_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 \
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "FAILED: cpack" >&2; exit 1; }

shopt -s nullglob
packages=("$scratch"/out/*.deb)
((${#packages[@]})) || { echo "FAILED: cpack made no package" >&2; exit 1; }
failed=0
for deb in "${packages[@]}"; do
  status=0
  LC_ALL=C.UTF-8 lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
  # As root lintian says so on every run; that line is no finding.
  grep -v 'running with root privileges' "$scratch/lintian.log" || true
  if ((status)); then
    echo "FAILED: lintian found errors in $(basename "$deb") (exit $status)" >&2
    failed=1
  else
    echo "$(basename "$deb"): no lintian errors, $(grep -c '^W: ' "$scratch/lintian.log" || true) warnings"
  fi
done
exit "$failed"
