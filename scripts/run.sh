#!/usr/bin/env bash
# Installs what the dialog needs (install-deps.sh --dialog: no test tools, no database
# servers), builds the dialog program (nothing else) and starts it in the repository root,
# where its region data lies.
set -euo pipefail
cd "$(dirname "$0")/.."

# A display is needed to show the dialog; say so before spending minutes on the build.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<'TEXT'
Velmora is a desktop program: it needs a display (an X11 or Wayland desktop), and there is
none here (DISPLAY and WAYLAND_DISPLAY are not set). To see it anyway, draw the dialogs into
build/velmora-dialog.png, build/velmora-about.png and build/velmora-support.png:
  bash scripts/install-deps.sh --dialog && cmake -S . -B build -DVELMORA_BUILD_TESTS=OFF &&
    cmake --build build --target render-dialog
or run it on Qt's offscreen platform, where nothing is shown (end it with Ctrl+C):
  QT_QPA_PLATFORM=offscreen bash scripts/run.sh
TEXT
  exit 1
fi

bash scripts/install-deps.sh --dialog
cmake -S . -B build --log-level=NOTICE -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target Velmora
exec ./build/app/Velmora "$@"
