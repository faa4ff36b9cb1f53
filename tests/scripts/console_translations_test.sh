#!/usr/bin/env bash
# Checks that every text of the parents' console has its translation: the console's sources and
# the widgets it shares with Sentrel's windows, read again into a copy of each translation file,
# leave no text new, unfinished or gone.
# Usage: console_translations_test.sh LUPDATE LRELEASE SRC
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

lupdate=$1 lrelease=$2 src=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for ts in "$src"/console/translations/*.ts; do
  copy="$scratch/$(basename "$ts")"
  cp "$ts" "$copy"
  # The same options the build's own update uses (src/CMakeLists.txt).
  "$lupdate" -locations none -no-obsolete "$src/console" "$src/sentrel_console.cpp" \
    "$src/widgets" -ts "$copy" >/dev/null
  if ! cmp -s "$ts" "$copy"; then
    echo "$(basename "$ts") is not up to date with the sources: run \"ninja sentrel-console_lupdate\"" \
      "and translate what it adds:" >&2
    diff -u "$ts" "$copy" >&2 || true
    status=1
  fi
  summary=$("$lrelease" "$copy" -qm "$scratch/out.qm")
  if ! grep -q ' 0 unfinished' <<<"$summary"; then
    echo "$(basename "$ts") has texts left to translate: $summary" >&2
    status=1
  fi
done
exit "$status"
