#!/usr/bin/env bash
# Installs the Debian packages Velmora needs, skipping those already there, and any packages
# named as arguments. With --dialog only what building and running the dialog needs
# (scripts/run.sh); without it also what the tests need (scripts/test.sh). Quiet: one line says
# what is installed; the package manager's output goes to a log file, shown only when
# something fails.
#
# The tests start private database servers of their own, so the server packages are installed
# without becoming system services: MariaDB as mariadb-server-core (the server program, no
# service), PostgreSQL without its "main" cluster (a createcluster.d setting during the
# install), no service started by any package (a policy-rc.d that refuses, during the install),
# and the postgresql unit that postgresql-common enables disabled again if this install
# enabled it. Whatever was there before is left as it was.
# Usage: install-deps.sh [--dialog] [PACKAGE...]
set -euo pipefail

dialog_packages=(
  build-essential cmake pkg-config         # compiler and build
  libicu-dev                               # the GBK converter
  qt6-base-dev libgl-dev libxkbcommon-dev  # the dialog (Widgets; keyboard maps)
  fonts-noto-cjk                           # Simplified-Chinese glyphs for the dialog
  qt6-translations-l10n                    # Qt's own texts in Chinese
)
test_packages=(
  dpkg-dev file lintian                    # the Debian packages (dpkg-shlibdeps, file) and their check
  libgtest-dev libbenchmark-dev            # tests and benchmarks
  scdoc man-db                             # the manual pages, and man to check them
  python3                                  # the data converters in tools/ and the SQL tests
  libsqlite3-dev sqlite3                   # the SQLite extension and the shell its test runs
  postgresql-15 postgresql-server-dev-15   # the PostgreSQL extension, and the server its test starts
  mariadb-server-core mariadb-client libmariadb-dev  # the MariaDB functions, the server and mariadb-admin for their test
  clang-14 libclang-rt-14-dev              # the fuzz targets (clang++-14 and its libFuzzer runtime)
  python3-dev pybind11-dev python3-numpy python3-pandas python3-pytest  # the Python module and its tests
  python3-dask python3-distributed python3-stdnum  # its Dask test; the peer its benchmark times
  libxlsxwriter-dev                        # idcard --xlsx (without it idcard is built without workbooks)
  libreoffice-dev libreoffice-dev-common   # the Calc add-in (the SDK's tools, headers and IDL files)
  libreoffice-calc-nogui python3-openpyxl  # the add-in's test in a headless Calc; reading workbooks back
)

packages=("${dialog_packages[@]}")
if [[ ${1:-} == --dialog ]]; then
  shift
else
  packages+=("${test_packages[@]}")
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

if ((EUID != 0)); then
  install="apt-get install -y --no-install-recommends ${missing[*]}"
  echo "Velmora needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root, then run this again:" >&2
  if command -v sudo >/dev/null; then
    echo "  sudo apt-get update && sudo $install" >&2
  else
    echo "  su -c 'apt-get update && $install'" >&2
  fi
  exit 1
fi

# The services a server package would enable at boot, and which were enabled before: as a
# systemd unit, or as an init script started in a runlevel.
services=(postgresql mariadb)
enabled() {   # SERVICE
  compgen -G "/etc/systemd/system/*.wants/$1.service" >/dev/null || compgen -G "/etc/rc[2-5].d/S[0-9][0-9]$1" >/dev/null
}
enabled_before=()
for service in "${services[@]}"; do
  if enabled "$service"; then enabled_before+=("$service"); fi
done

# For the time of the install: no service starts, and a new PostgreSQL makes no cluster.
policy=/usr/sbin/policy-rc.d
saved_policy=$policy.velmora-saved
settings=/etc/postgresql-common/createcluster.d
no_cluster=$settings/velmora-no-main-cluster.conf
made_dirs=()
restore() {
  rm -f "$policy" "$no_cluster"
  local i
  for ((i = ${#made_dirs[@]} - 1; i >= 0; i--)); do rmdir "${made_dirs[i]}" 2>/dev/null || true; done
  if [[ -e $saved_policy ]]; then mv "$saved_policy" "$policy"; fi
}
trap restore EXIT
if [[ -e $policy ]]; then mv "$policy" "$saved_policy"; fi
printf '#!/bin/sh\n# scripts/install-deps.sh of Velmora: no service starts while it installs.\nexit 101\n' >"$policy"
chmod 755 "$policy"
for dir in "$(dirname "$settings")" "$settings"; do
  [[ -d $dir ]] || { mkdir "$dir"; made_dirs+=("$dir"); }
done
echo "create_main_cluster = false   # scripts/install-deps.sh of Velmora, while it installs" >"$no_cluster"

log=${TMPDIR:-/tmp}/velmora-install-deps.log
echo "Installing the Debian packages Velmora needs (${missing[*]}); the first time takes a few minutes..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  echo "Installing the packages failed; the package manager's full output is in $log:" >&2
  tail -n 15 "$log" >&2
  exit 1
fi

# A service this install enabled is disabled again, as "systemctl disable" and "update-rc.d
# disable" do (where there is no systemctl, as in a container, by removing the unit's links the
# same way); package upgrades then keep it disabled. One enabled before stays enabled.
for service in "${services[@]}"; do
  if [[ " ${enabled_before[*]} " == *" $service "* ]] || ! enabled "$service"; then continue; fi
  if command -v systemctl >/dev/null; then
    systemctl disable --quiet "$service.service" >>"$log" 2>&1
  else
    rm -f /etc/systemd/system/*.wants/"$service.service"
  fi
  if [[ -x /etc/init.d/$service ]]; then update-rc.d "$service" disable >>"$log" 2>&1; fi
done
