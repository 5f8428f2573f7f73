#!/usr/bin/env bash
# Builds the program and starts it in the repository root, where its region data lies.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec ./build/app/Velmora "$@"
