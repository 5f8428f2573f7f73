#!/usr/bin/env bash
# The SQL functions on a million rows in SQLite, PostgreSQL and MariaDB (bench/sql_bench.py);
# not a test. Needs the modules built (cmake --build build) and the engines installed
# (scripts/install-deps.sh). Usage: bash bench/sql_bench.sh [BUILD_DIR] [ROWS] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
PYTHONDONTWRITEBYTECODE=1 exec python3 "$here/sql_bench.py" "$build" "${2:-1000000}" "${3:-3}"
