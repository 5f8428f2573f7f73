#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any packages named as
# arguments, skipping those already there. Quiet: one line says what is installed; the
# package manager's output goes to a log file, shown only when something fails.
set -euo pipefail

packages=(
  build-essential cmake pkg-config       # compiler and build
  dpkg-dev file                          # dpkg-shlibdeps and the file tool it needs, for the package
  libicu-dev                             # the GBK converter
  libgtest-dev libbenchmark-dev          # tests and benchmarks
  qt6-base-dev libgl-dev libxkbcommon-dev  # the dialog (Widgets, Test; keyboard maps)
  fonts-noto-cjk                         # Simplified-Chinese glyphs for the dialog
  qt6-translations-l10n                  # Qt's own texts in Chinese
  scdoc                                  # the manual pages
  python3                                # the data converters in tools/ and their test
  libsqlite3-dev sqlite3                 # the SQLite extension and the shell its test runs
  postgresql-15 postgresql-server-dev-15 # the PostgreSQL extension, and the server its test starts
  mariadb-server libmariadb-dev          # the MariaDB functions, and the server their test starts
  clang-14 libclang-rt-14-dev            # the fuzz targets (clang++-14 and its libFuzzer runtime)
  python3-dev pybind11-dev python3-numpy python3-pandas python3-pytest  # the Python module and its tests
  python3-dask python3-distributed python3-stdnum  # its Dask test; the peer its benchmark times
  libxlsxwriter-dev                      # idcard --xlsx (without it idcard is built without workbooks)
  libreoffice-dev libreoffice-dev-common # the Calc add-in (the SDK's tools, headers and IDL files)
  libreoffice-calc-nogui python3-openpyxl  # the add-in's test in a headless Calc; reading workbooks back
  "$@"
)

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

log=${TMPDIR:-/tmp}/velmora-install-deps.log
echo "Installing the Debian packages Velmora needs (${missing[*]}); the first time takes a few minutes..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  echo "Installing the packages failed; the package manager's full output is in $log:" >&2
  tail -n 15 "$log" >&2
  exit 1
fi
