#!/usr/bin/env bash
# Checks that every include of src/ runs along a floor or down, never up: the running system
# (core/ to session/) knows no window, no widget and no platform call; the windows (gui/) reach
# the real ground only through the interfaces the core declares. Usage: floors_test.sh [SRC] [QTCORE]
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
src=${1:-$root/src}
qtcore=${2:-$(dirname "$(find /usr/include -path '*qt6/QtCore/QObject' -print -quit)")}

# What each folder may include from src/.
declare -A may=(
  [core]="core"
  [store]="core store"
  [filter]="core store filter blocker planning"
  [blocker]="core store filter blocker planning"
  [planning]="core store filter blocker planning"
  [media]="core media"
  [session]="core store filter blocker planning media session"
  [widgets]="core store filter blocker planning widgets"
  [gui]="core store filter blocker planning media session widgets gui"
  [platform]="core store filter blocker planning media platform"
  [central]="core store filter blocker planning media session central"
  [dns]="core store dns"
  [service]="core store filter blocker planning media session central service/state service/net dns service"
  [service/net]="core store service/net"
  [service/state]="core store filter blocker planning media session service/state"
  [service/client]="core store filter blocker planning media session service/client"
  [service/control]="core store filter blocker planning media session central service/state service/client service/control"
  [console]="core store filter blocker planning media session widgets service/client console"
)
core_floors="core store filter blocker planning media session"

# The room an include lands in: its folder, or for the service, the folder below it where there is
# one, as each is a library of its own.
room_of() {
  local target=$1 room=${1%%/*} below
  below=$(cut -d/ -f2 <<<"$target")
  [[ $room == service && -d $src/service/$below ]] && room=service/$below
  echo "$room"
}

passed=0 failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

for folder in "${!may[@]}"; do
  [[ -d $src/$folder ]] || continue
  # A folder's own files, not those of the folders below it that have rules of their own.
  own=()
  for below in "$src/$folder"/*/; do
    [[ -n ${may[$folder/$(basename "$below")]:-} ]] && own+=(--exclude-dir="$(basename "$below")")
  done
  while IFS=: read -r file line target; do
    room=$(room_of "$target")
    if [[ " ${may[$folder]} " == *" $room "* ]]; then
      passed=$((passed + 1))
    else
      fail "${file#"$src"/}:$line includes $target: $folder/ may include only from ${may[$folder]}"
    fi
  done < <(grep -rnoE "${own[@]}" '^#include "[a-z_]+/[^"]+"' "$src/$folder" | sed -E 's/#include "([^"]+)"/\1/')
done

# The programs' own files: tolvane wires everything but the service itself and the central
# server's library, which it does not link: of the service only its client and the folder it
# reads its rules from. The service and its command wire their own library on the floors below
# and the system's own ground (platform/system/), never the browser, the desktop, the players or
# a window.
floors="core store filter blocker planning media session"
declare -A program_may=(
  [main.cpp]="$floors gui platform service/client service/state"
  [sentreld.cpp]="$floors central service/state service platform/system"
  [sentrelctl.cpp]="$floors service/control platform/system"
  [sentrel_console.cpp]="$floors console service/state platform/system"
)
for program in "${!program_may[@]}"; do
  [[ -f $src/$program ]] || { fail "$program is missing"; continue; }
  while IFS=: read -r line target; do
    room=$(room_of "$target")
    [[ $room == platform ]] && room=platform/$(cut -d/ -f2 <<<"$target")
    if [[ " ${program_may[$program]} " == *" $room "* ]] ||
      [[ $room == platform/* && " ${program_may[$program]} " == *" platform "* ]]; then
      passed=$((passed + 1))
    else
      fail "$program:$line includes $target: it may include only from ${program_may[$program]}"
    fi
  done < <(grep -noE '^#include "[a-z_]+/[^"]+"' "$src/$program" | sed -E 's/#include "([^"]+)"/\1/')
done

# QtCore at most below the windows, and in the resolver: a header that is not QtCore's is a widget,
# a picture or the platform.
for folder in $core_floors dns; do
  [[ -d $src/$folder ]] || continue
  while IFS=: read -r file line header; do
    name=${header#QtCore/}
    if [[ -e $qtcore/$name ]]; then
      passed=$((passed + 1))
    else
      fail "${file#"$src"/}:$line includes <$header>, which is not a QtCore header"
    fi
  done < <(grep -rnoE '^#include <Q[A-Za-z/]+>' "$src/$folder" | sed -E 's/#include <([^>]+)>/\1/')
done

# The list editors only read their controls, ask the session and show its answer: the site
# database stays below the session.
while IFS=: read -r file line target; do
  fail "${file#"$src"/}:$line includes $target: the editors reach the site database through the session"
done < <(grep -rnoE '^#include "store/[^"]+"' "$src/gui/editors" 2>/dev/null | sed -E 's/#include "([^"]+)"/\1/')

# The central server's side knows no bus and no window: QtCore, and Qt's SQL drivers.
qtsql=$(dirname "$qtcore")/QtSql
while IFS=: read -r file line header; do
  name=${header#*/}
  if [[ -e $qtcore/$name || -e $qtsql/$name ]]; then
    passed=$((passed + 1))
  else
    fail "${file#"$src"/}:$line includes <$header>, which is neither QtCore's nor QtSql's"
  fi
done < <(grep -rnoE '^#include <Q[A-Za-z/]+>' "$src/central" 2>/dev/null | sed -E 's/#include <([^>]+)>/\1/')

# The service has no window either: QtCore, and the bus it is reached on.
qtdbus=$(dirname "$qtcore")/QtDBus
while IFS=: read -r file line header; do
  name=${header#*/}
  if [[ -e $qtcore/$name || -e $qtdbus/$name ]]; then
    passed=$((passed + 1))
  else
    fail "${file#"$src"/}:$line includes <$header>, which is neither QtCore's nor QtDBus's"
  fi
done < <(grep -rnoE '^#include <Q[A-Za-z/]+>' "$src/service" "$src/sentreld.cpp" "$src/sentrelctl.cpp" 2>/dev/null |
  sed -E 's/#include <([^>]+)>/\1/')

echo "$passed passed, $failed failed"
((failed == 0))
