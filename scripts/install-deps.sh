#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any packages named as
# arguments, skipping those already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config       # compiler and build
  libicu-dev                             # the GBK converter
  libgtest-dev libbenchmark-dev          # tests and benchmarks
  qt6-base-dev libgl-dev                 # the dialog (Widgets, Test)
  fonts-noto-cjk                         # Simplified-Chinese glyphs for the dialog
  xdg-utils                              # xdg-open, for the instruction file
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
