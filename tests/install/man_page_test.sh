#!/usr/bin/env bash
# The built manual pages as man shows them: in a UTF-8 locale with their Chinese and without
# the note for other terminals; with no locale at all (as in a container) with the note that
# names man -E UTF-8, which then shows the Chinese too.
# Usage: man_page_test.sh MAN_BUILD_DIR
set -euo pipefail
pages=$1
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
show() { env -i PATH=/usr/bin:/bin HOME=/nonexistent MANWIDTH=80 "$@" 2>/dev/null; }

# Each page and a Chinese text of its own.
for case in 'idcard 身份证号地区头' 'Velmora 随机生成'; do
  read -r name chinese <<<"$case"
  page=$pages/$name.1.gz
  [[ $(zcat "$page" | head -n 1) == "'\\\" -*- coding: UTF-8 -*-" ]] || fail "$name: no encoding on the first line"
  note="man -E UTF-8 $name"
  utf8=$(show LC_ALL=C.UTF-8 man -l "$page") || fail "$name: man in C.UTF-8 exited with $?"
  [[ $utf8 == *"$chinese"* ]] || fail "$name: no $chinese in C.UTF-8"
  [[ $utf8 != *"$note"* ]] || fail "$name: the note shows in C.UTF-8"
  plain=$(show man -l "$page") || fail "$name: man without a locale exited with $?"
  [[ $plain == *"$note"* ]] || fail "$name: no note without a locale"
  whole=$(show man -E UTF-8 -l "$page") || fail "$name: man -E UTF-8 exited with $?"
  [[ $whole == *"$chinese"* ]] || fail "$name: no $chinese with man -E UTF-8"
done
((failures == 0)) && echo "manual pages checked"
exit $((failures > 0))
