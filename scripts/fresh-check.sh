#!/usr/bin/env bash
# Runs the README's set-up commands as a new user would: as root on a bare Debian 12
# (mmdebstrap --variant=minbase), each command with an empty environment (no locale, no
# login session), in a clean clone of this repository's committed HEAD. Checks that run.sh
# installs no test tool or database server, and that test.sh's packages leave no service
# enabled or started and no PostgreSQL cluster. Then installs the packages it built on a second
# bare machine without the recommended packages, and on a third one as a desktop user would
# (with them), where it checks man, the bash completion and the SQL functions in PostgreSQL
# and MariaDB as the README shows them. Prints each step's time and result, and a summary;
# exits 1 when a step failed. Removes the machines at the end, whatever happened; the output
# stays in ${TMPDIR:-/tmp}/velmora-fresh-check.log.
# Usage (as root): bash scripts/fresh-check.sh
# Takes about as long as the test command on this machine, plus a few minutes of downloads.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repository" rev-parse --short HEAD)   # what the clone below gets
((EUID == 0)) || { echo "fresh-check: run as root (it makes chroots)" >&2; exit 2; }
work=$(mktemp -d /var/tmp/velmora-fresh.XXXXXX)
log=${TMPDIR:-/tmp}/velmora-fresh-check.log
: >"$log"

command -v mmdebstrap >/dev/null || { apt-get update && apt-get install -y mmdebstrap; } >>"$log" 2>&1

mounted=()
servers=()   # commands that stop what a check started
cleanup() {
  local i
  for ((i = ${#servers[@]} - 1; i >= 0; i--)); do eval "${servers[i]}" >>"$log" 2>&1 || true; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  # Only when nothing is mounted below it any more: rm must not reach the repository or /dev.
  if grep -qF " $work/" /proc/self/mounts; then
    echo "fresh-check: something is still mounted below $work; not removed" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM   # Ctrl+C or kill: cleaned up all the same

# The committed state, as a repository of its own (this one may be a worktree, whose .git
# points outside it).
git clone --quiet --bare "$repository" "$work/source.git"

# A bare Debian 12 with the package sources of this machine, that repository visible read-only
# at /source (to clone from, as from any other address), and what a running system has in /dev
# and /proc.
make_machine() {   # ROOT
  local root=$1
  mmdebstrap --variant=minbase --quiet bookworm "$root" /etc/apt/sources.list.d/debian.sources >>"$log" 2>&1
  mkdir -p "$root/source"
  mount --bind "$work/source.git" "$root/source" && mounted+=("$root/source")
  mount -o remount,bind,ro "$root/source"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /dev "$root/dev" && mounted+=("$root/dev")
  mount --make-rslave "$root/dev"   # what is mounted below it stays out of the real /dev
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
# After run.sh's install step: the dialog's packages only.
no_test_packages() {
  local found
  found=$(in_machine "$machine" "dpkg-query -W -f='\${db:Status-Abbrev} \${Package}\n'" |
    awk '$1 == "ii" && $2 ~ /^(postgresql|mariadb-server|clang)/ { print $2 }')
  echo "test packages installed: ${found:-none}"
  [[ -z $found ]]
}
# After test.sh's install: its servers are there as programs only.
no_services() {
  local root=$machine status=0
  ls -l "$root"/etc/systemd/system/*.wants/ 2>/dev/null || true
  if compgen -G "$root/etc/systemd/system/*.wants/*postgresql*" >/dev/null ||
     compgen -G "$root/etc/systemd/system/*.wants/*mariadb*" >/dev/null ||
     compgen -G "$root/etc/systemd/system/*.wants/*mysql*" >/dev/null ||
     compgen -G "$root/etc/rc[2-5].d/S*postgresql" >/dev/null || compgen -G "$root/etc/rc[2-5].d/S*mariadb" >/dev/null; then
    echo "a database service is enabled"; status=1
  fi
  if compgen -G "$root/etc/postgresql/*/main" >/dev/null || [[ -d $root/var/lib/mysql ]]; then
    echo "a cluster or data directory was made: $(ls -d "$root"/etc/postgresql/*/* "$root"/var/lib/mysql 2>/dev/null)"; status=1
  fi
  if compgen -G "$root/run/postgresql/*.pid" >/dev/null || compgen -G "$root/run/mysqld/*" >/dev/null; then
    echo "a server was started: $(ls "$root"/run/postgresql "$root"/run/mysqld 2>/dev/null)"; status=1
  fi
  if [[ -e $root/usr/sbin/policy-rc.d ]] || compgen -G "$root/etc/postgresql-common/createcluster.d/*" >/dev/null; then
    echo "the install's own settings are left behind"; status=1
  fi
  in_machine "$machine" "dpkg-query -W -f='\${db:Status-Abbrev} \${Package}\n' 'postgresql-15' 'mariadb-server-core'"
  return "$status"
}
installed_check() {
  in_machine "$work/other" "apt-get update && apt-get install -y --no-install-recommends /root/$(basename "$deb")" &&
    in_machine "$work/other" 'idcard verify 11010519491231002X | grep -q 北京' &&
    in_machine "$work/other" 'QT_QPA_PLATFORM=offscreen VELMORA_SELF_CHECK=江苏 Velmora | grep -qx 南京市' &&
    in_machine "$work/other" 'Velmora --version' &&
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

# The third machine: as a desktop has it, with what the packages recommend, man and the bash
# completion; the database servers are the user's own, started by hand (a chroot has no init).
desktop=$work/desktop
default_install() {
  # The servers' packages start nothing here: the check starts and stops them itself.
  printf '#!/bin/sh\nexit 101\n' >"$desktop/usr/sbin/policy-rc.d" && chmod 755 "$desktop/usr/sbin/policy-rc.d" &&
    in_machine "$desktop" "apt-get update && apt-get install -y /root/$(basename "$deb") /root/$(basename "$sql_deb") \
      man-db bash-completion postgresql-15 mariadb-server" &&
    in_machine "$desktop" "dpkg-query -W -f='\${Package} \${Status}\n' qt6-translations-l10n | grep -x 'qt6-translations-l10n install ok installed'"
}
# With no locale man cannot show Chinese: it says so and names man -E UTF-8, which shows it.
man_check() {
  local plain whole
  plain=$(in_machine "$desktop" 'man idcard 2>/dev/null') && whole=$(in_machine "$desktop" 'man -E UTF-8 idcard') &&
    printf '%s\n' "$plain" | head -n 5 && grep -q 'man -E UTF-8 idcard' <<<"$plain" && grep -q 身份证号 <<<"$whole" &&
    in_machine "$desktop" 'man -E UTF-8 Velmora' | grep -q 随机生成
}
completion_check() {
  # The loader returns 124 ("try again") once it has loaded a completion.
  in_machine "$desktop" 'source /usr/share/bash-completion/bash_completion; _completion_loader idcard
    complete -p idcard && COMP_WORDS=(idcard ver) COMP_CWORD=1 && _idcard && echo "${COMPREPLY[*]}" &&
    [[ " ${COMPREPLY[*]} " == *" verify "* ]]'
}
# Passes its input on, and writes it to the log too.
shown() { tee -a "$log"; }
postgresql_check() {
  local sql="CREATE EXTENSION velmora; SELECT idcard_reason('110105194912310021');"
  # Without TCP: the check's server listens on its socket only.
  in_machine "$desktop" "pg_conftool 15 main set listen_addresses '' && pg_ctlcluster 15 main start" &&
    servers+=("in_machine '$desktop' 'pg_ctlcluster 15 main stop'") &&
    in_machine "$desktop" "runuser -u postgres -- psql -X -q -tA -c \"CREATE EXTENSION velmora\" \
      -c \"SELECT idcard_reason('110105194912310021')\"" | shown | grep -qx 'check character'
}
# The install script the package ships, where it ships one; otherwise the README's lines.
mariadb_check() {
  local script=/usr/share/velmora/mariadb-install.sql
  [[ -f $desktop$script ]] || {
    script=/root/readme-functions.sql
    grep -E "^CREATE FUNCTION idcard_[a-z0-9]+ RETURNS [A-Z]+ SONAME 'velmora.so';$" \
      "$machine/root/velmora/README.md" >"$desktop$script"
  }
  echo "functions from $script"
  printf '[mysqld]\nskip-networking\n' >"$desktop/etc/mysql/mariadb.conf.d/99-velmora-check.cnf" &&
    in_machine "$desktop" '/etc/init.d/mariadb start' &&
    servers+=("in_machine '$desktop' '/etc/init.d/mariadb stop'") &&
    in_machine "$desktop" "mariadb -u root < $script" &&
    in_machine "$desktop" "mariadb -u root -N -B -e \"SELECT idcard_reason('110105194912310021')\"" |
    shown | grep -qx 'check character'
}
stop_servers() {
  local i status=0
  for ((i = ${#servers[@]} - 1; i >= 0; i--)); do eval "${servers[i]}" || status=1; done
  servers=()
  return "$status"
}

step "bare Debian 12 (mmdebstrap minbase)" make_machine "$machine"
step "get the source (apt-get install git, git clone)" \
  in_machine "$machine" 'apt-get update && apt-get install -y git && git clone /source velmora'
step "bash scripts/run.sh, no display: says so" expect_no_display
step "QT_QPA_PLATFORM=offscreen bash scripts/run.sh: lists cities" self_check
step "run.sh installed no postgresql*, mariadb-server*, clang*" no_test_packages
step "bash scripts/test.sh" in_machine "$machine" 'bash scripts/test.sh'
step "test.sh's packages: no unit enabled, no cluster, no server" no_services
step "(cd build && LC_ALL=C.UTF-8 cpack -G DEB)" in_machine "$machine" '(cd build && LC_ALL=C.UTF-8 cpack -G DEB)'
step "second bare Debian 12" make_machine "$work/other"
step "copy the packages over" cp "$machine/root/velmora/$deb" "$machine/root/velmora/$sql_deb" \
  "$machine/root/velmora/$python_deb" "$work/other/root/"
step "apt-get install --no-install-recommends the package; idcard, CJK font" installed_check
step "apt-get install velmora-sql and sqlite3; .load answers" installed_sql_check
step "apt-get install python3-velmora and python3-pandas; import from /" installed_python_check
step "third bare Debian 12" make_machine "$desktop"
step "copy the packages to the third" cp "$machine/root/velmora/$deb" "$machine/root/velmora/$sql_deb" "$desktop/root/"
step "apt-get install both, with Recommends; man-db, servers" default_install
step "man idcard, empty environment; man -E UTF-8" man_check
step "bash completion: idcard ver<Tab>" completion_check
step "PostgreSQL: CREATE EXTENSION velmora; idcard_reason" postgresql_check
step "MariaDB: CREATE FUNCTION ...; idcard_reason" mariadb_check
step "stop the servers" stop_servers

echo
echo "fresh-check of $commit on $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end:"
printf '%s\n' "${results[@]}"
echo "full output: $log"
exit "$failed"
