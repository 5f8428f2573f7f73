#!/usr/bin/env bash
# Runs the README's set-up commands as a new user would: as root on a bare Debian 12
# (mmdebstrap --variant=minbase), each command with an empty environment (no locale, no
# login session), in a clean clone of this repository's committed HEAD. Then installs the
# package it built on a second bare machine without the recommended packages. Prints each
# step's time and result, and a summary; exits 1 when a step failed.
# Usage (as root): bash scripts/fresh-check.sh [WORK_DIR]   (default: a new folder in /var/tmp)
# Takes about as long as the test command on this machine, plus a few minutes of downloads.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repository" rev-parse --short HEAD)   # what the clone below gets
((EUID == 0)) || { echo "fresh-check: run as root (it makes chroots)" >&2; exit 2; }
work=${1:-$(mktemp -d /var/tmp/velmora-fresh.XXXXXX)}
mkdir -p "$work"
log=$work/log
: >"$log"

command -v mmdebstrap >/dev/null || { apt-get update && apt-get install -y mmdebstrap; } >>"$log" 2>&1

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

# A bare Debian 12 with the package sources of this machine, the repository visible read-only
# at /source (to clone from, as from any other address), and what a running system has in /dev
# and /proc.
make_machine() {   # ROOT
  local root=$1
  mmdebstrap --variant=minbase --quiet bookworm "$root" /etc/apt/sources.list.d/debian.sources >>"$log" 2>&1
  mkdir -p "$root/source"
  mount --bind "$repository" "$root/source" && mounted+=("$root/source")
  mount -o remount,bind,ro "$root/source"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /dev "$root/dev" && mounted+=("$root/dev")
  mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
}

# Runs a shell command in a machine, in /root/velmora once it exists, with an empty environment.
in_machine() {   # ROOT COMMAND
  chroot "$1" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    /bin/bash -c "cd /root; [ -d velmora ] && cd velmora; $2"
}

results=()
failed=0
# STEP NAME, then the check: a command whose exit status says whether the step did its job.
step() {   # NAME CHECK...
  local name=$1 start status
  shift
  echo "== $name" | tee -a "$log"
  start=$(date +%s)
  status=0
  "$@" >>"$log" 2>&1 || status=$?
  local seconds=$(($(date +%s) - start))
  local verdict=passed
  ((status == 0)) || { verdict="FAILED (exit $status)"; failed=1; }
  results+=("$(printf '%-62s %6d s  %s' "$name" "$seconds" "$verdict")")
  echo "   $verdict in $seconds s" | tee -a "$log"
}

machine=$work/machine
deb=build/velmora_1.0.0.1_amd64.deb
sql_deb=build/velmora-sql_1.0.0.1_amd64.deb
python_deb=build/python3-velmora_1.0.0.1_amd64.deb

expect_no_display() {
  local output status=0
  output=$(in_machine "$machine" 'bash scripts/run.sh' 2>&1) || status=$?
  echo "$output"
  ((status == 1)) && [[ $output == *"it needs a display"* ]]
}
self_check() {
  local cities
  cities=$(in_machine "$machine" 'QT_QPA_PLATFORM=offscreen VELMORA_SELF_CHECK=江苏 bash scripts/run.sh')
  echo "$cities"
  # The build's lines, then the names of 江苏's 13 cities.
  [[ $(grep -cxE '[^ []+市' <<<"$cities") == 13 ]] && grep -qx 南京市 <<<"$cities"
}
installed_check() {
  in_machine "$work/other" "apt-get update && apt-get install -y --no-install-recommends /root/$(basename "$deb")" &&
    in_machine "$work/other" 'idcard verify 11010519491231002X | grep -q 北京' &&
    in_machine "$work/other" 'QT_QPA_PLATFORM=offscreen VELMORA_SELF_CHECK=江苏 Velmora | grep -qx 南京市' &&
    in_machine "$work/other" "dpkg-query -W -f='\${Package} \${Status}\n' 'fonts-*' | grep -E '^fonts-(noto-cjk|wqy-[a-z]+) install ok installed'"
}
# The SQL functions' package beside the engine it suggests, loaded as the README says.
installed_sql_check() {
  in_machine "$work/other" "apt-get install -y --no-install-recommends sqlite3 /root/$(basename "$sql_deb")" &&
    in_machine "$work/other" "sqlite3 :memory: '.load /usr/lib/sqlite3/velmora' \"SELECT idcard_reason('110105194912310021')\"" |
    grep -qx 'check character'
}

# The Python module beside pandas, which it recommends, imported from / as the README says.
installed_python_check() {
  in_machine "$work/other" "apt-get install -y --no-install-recommends python3-pandas /root/$(basename "$python_deb")" &&
    in_machine "$work/other" "cd / && python3 -c \"import pandas as pd, velmora; print(pd.Series(['11010519491231002X']).idcard.verify())\"" |
    grep -q '北京 市辖区 朝阳区'
}

step "bare Debian 12 (mmdebstrap minbase)" make_machine "$machine"
step "get the source (apt-get install git, git clone)" \
  in_machine "$machine" 'apt-get update && apt-get install -y git && git clone /source velmora'
step "bash scripts/run.sh, no display: says so" expect_no_display
step "QT_QPA_PLATFORM=offscreen bash scripts/run.sh: lists cities" self_check
step "bash scripts/test.sh" in_machine "$machine" 'bash scripts/test.sh'
step "(cd build && LC_ALL=C.UTF-8 cpack -G DEB)" in_machine "$machine" '(cd build && LC_ALL=C.UTF-8 cpack -G DEB)'
step "second bare Debian 12" make_machine "$work/other"
step "copy the packages over" cp "$machine/root/velmora/$deb" "$machine/root/velmora/$sql_deb" \
  "$machine/root/velmora/$python_deb" "$work/other/root/"
step "apt-get install --no-install-recommends the package; idcard, CJK font" installed_check
step "apt-get install velmora-sql and sqlite3; .load answers" installed_sql_check
step "apt-get install python3-velmora and python3-pandas; import from /" installed_python_check

echo
echo "fresh-check of $commit on $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end:"
printf '%s\n' "${results[@]}"
echo "full output: $log"
exit "$failed"
