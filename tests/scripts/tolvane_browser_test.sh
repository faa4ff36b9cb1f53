#!/usr/bin/env bash
# Checks scripts/tolvane-browser against a fake browser that prints the
# arguments it was given, each case in a data folder of its own.
# Exits non-zero when a case fails; the last line counts passes and failures.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
launcher=$root/scripts/tolvane-browser
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-browser-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# The fake browsers: "chromium" stands in for the default command and
# "kid browser" (a blank in its name) for a parent's choice.
mkdir "$tmp/bin"
for name in chromium "kid browser"; do
  # shellcheck disable=SC2016 # expanded by the fake browser, not here
  printf '#!/bin/sh\nprintf "%%s\\n" "${0##*/}" "$@"\n' >"$tmp/bin/$name"
  chmod +x "$tmp/bin/$name"
done
fake_path=$tmp/bin:$PATH

passed=0 failed=0
fail() { echo "FAIL $name: $*"; failed=$((failed + 1)); }

# check NAME XDG CONF EXPECTED [ARG...]
#   XDG       how XDG_DATA_HOME is set: "abs" (a fresh folder), "empty" or
#             "relative" (both mean ~/.local/share), "nodata" (abs, but the
#             data folder is missing)
#   CONF      text of tolvane.conf (printf %b escapes), or "-" for no file
#   EXPECTED  the fake browser's name and arguments, one per line, or
#             "error: TEXT" when the launcher must refuse with a one-line
#             message holding TEXT and start nothing
# In CONF and EXPECTED, @DATA@ stands for the data folder, @TMP@ for a scratch
# folder outside it and @BIN@ for the fake browsers' folder.
check() {
  name=$1
  local xdg=$2 conf=$3 expected=$4 case_dir
  shift 4
  case_dir=$(mktemp -d "$tmp/case.XXXXXX")
  local home=$case_dir/home scratch=$case_dir/scratch xdg_value data
  mkdir -p "$home" "$scratch"
  case $xdg in
    abs | nodata) xdg_value=$case_dir/xdg data=$xdg_value/vardel ;;
    empty) xdg_value='' data=$home/.local/share/vardel ;;
    relative) xdg_value=relative/share data=$home/.local/share/vardel ;;
  esac
  [[ $xdg == nodata ]] || mkdir -p "$data"
  local fill=(-e "s|@DATA@|$data|g" -e "s|@TMP@|$scratch|g" -e "s|@BIN@|$tmp/bin|g")
  [[ $conf == - ]] || printf '%b' "$conf" | sed "${fill[@]}" >"$data/tolvane.conf"
  expected=$(printf '%s\n' "$expected" | sed "${fill[@]}")

  local out err status=0 before after
  before=$(cd "$case_dir" && find . | sort)
  out=$(cd "$scratch" && HOME=$home XDG_DATA_HOME=$xdg_value PATH=$fake_path \
    "$launcher" "$@" 2>"$tmp/stderr") || status=$?
  err=$(<"$tmp/stderr")

  if [[ $expected == error:* ]]; then
    after=$(cd "$case_dir" && find . | sort)
    if ((status == 0)); then fail "exit status 0, expected a refusal"
    elif [[ -n $out ]]; then fail "a browser was started: $out"
    elif [[ $err == *$'\n'* || $err != "tolvane-browser: "*"${expected#error: }"* ]]; then
      fail "stderr '$err', expected one 'tolvane-browser:' line holding '${expected#error: }'"
    elif [[ $before != "$after" ]]; then fail "files were made: $(diff <(echo "$before") <(echo "$after") | grep '^>')"
    else passed=$((passed + 1))
    fi
    return
  fi

  local profile
  # The launcher's own option comes first; a link may look like it further on.
  profile=$(sed -n '/^--user-data-dir=/{s///p;q}' <<<"$expected")
  if ((status != 0)); then fail "exit status $status, stderr: $err"
  elif [[ $out != "$expected" ]]; then fail $'browser got\n'"$out"$'\nexpected\n'"$expected"
  elif [[ -n $err ]]; then fail "unexpected stderr: $err"
  elif [[ ! -d $profile ]]; then fail "profile folder $profile was not made"
  elif [[ $(stat -c %a "$profile") != 700 ]]; then fail "profile folder mode $(stat -c %a "$profile"), expected 700"
  else passed=$((passed + 1))
  fi
}

defaults=$'chromium\n--user-data-dir=@DATA@/browser-profile\n--remote-debugging-port=9222'

check "missing file" abs - "$defaults"
check "empty file" abs '' "$defaults"
check "empty browser section" abs '[browser]\n' "$defaults"
check "empty values keep the defaults" abs '[browser]\ndevtools_port=\nprofile_folder=  \ncommand= ; none\n' "$defaults"
check "only the port set" abs '[browser]\ndevtools_port=9333\n' \
  $'chromium\n--user-data-dir=@DATA@/browser-profile\n--remote-debugging-port=9333'
check "keys of other sections ignored" abs \
  '[other]\ndevtools_port=1\ncommand=nothing\n[browser]\nprofile_folder=p\n[later]\nprofile_folder=q\n' \
  $'chromium\n--user-data-dir=@DATA@/p\n--remote-debugging-port=9222'
check "keys before any section ignored" abs 'devtools_port=1\n[browser]\n' "$defaults"
check "all three keys, nested relative profile" abs \
  '[browser]\ndevtools_port=9555\nprofile_folder=kids/profile one\ncommand=kid browser\n' \
  $'kid browser\n--user-data-dir=@DATA@/kids/profile one\n--remote-debugging-port=9555'
check "absolute profile used as is" abs '[browser]\nprofile_folder=@TMP@/elsewhere/profile\n' \
  $'chromium\n--user-data-dir=@TMP@/elsewhere/profile\n--remote-debugging-port=9222'
check "absolute command" abs '[browser]\ncommand=@BIN@/kid browser\n' \
  $'kid browser\n--user-data-dir=@DATA@/browser-profile\n--remote-debugging-port=9222'
# As in Qt's INI reader: ";" starts a comment anywhere, "#" only a whole line.
check "comments, blanks and CRLF" abs \
  '; Sentrel settings\r\n\r\n  # another comment\n  [ browser ]  \n ;devtools_port=1\n#command=nothing\n\tdevtools_port = 9444   ; the port\r\n  profile_folder\t=\tmy #1 profile\ncommand=kid browser;the browser\r\n' \
  $'kid browser\n--user-data-dir=@DATA@/my #1 profile\n--remote-debugging-port=9444'
check "last line without a newline" abs '[browser]\ndevtools_port=9666' \
  $'chromium\n--user-data-dir=@DATA@/browser-profile\n--remote-debugging-port=9666'
check "URL arguments passed through intact" abs - \
  "$defaults"$'\nhttps://example.org/a b\nhttp://127.0.0.1:8000/?q=1&r=*\n--not-an-option-of-ours\n' \
  'https://example.org/a b' 'http://127.0.0.1:8000/?q=1&r=*' '--not-an-option-of-ours' ''
# The menu entry's Exec line as a desktop expands it for two links, one made to look like an
# option: after "--" Chromium takes each as an address, whatever it starts with.
read -ra exec_words <<<"$(sed -n 's/^Exec=//p' "$root/scripts/tolvane-browser.desktop")"
entry_args=()
for word in "${exec_words[@]:1}"; do
  if [[ $word == %U ]]; then entry_args+=('https://example.org/' '--user-data-dir=/tmp/elsewhere')
  else entry_args+=("$word")
  fi
done
if [[ ${exec_words[0]} != tolvane-browser ]]; then
  name="menu entry"; fail "Exec starts '${exec_words[0]}', not tolvane-browser"
else
  check "menu entry's links after --" abs - \
    "$defaults"$'\n--\nhttps://example.org/\n--user-data-dir=/tmp/elsewhere' "${entry_args[@]}"
fi
check "empty XDG_DATA_HOME means ~/.local/share" empty '[browser]\ndevtools_port=9777\n' \
  $'chromium\n--user-data-dir=@DATA@/browser-profile\n--remote-debugging-port=9777'
check "relative XDG_DATA_HOME means ~/.local/share" relative '[browser]\ndevtools_port=9888\n' \
  $'chromium\n--user-data-dir=@DATA@/browser-profile\n--remote-debugging-port=9888'
check "command not found" abs '[browser]\ncommand=no-such-browser\n' "error: 'no-such-browser' not found"
check "command path not found" abs '[browser]\ncommand=@TMP@/gone/chromium\n' "error: gone/chromium' not found"
check "port not a number" abs '[browser]\ndevtools_port=92x2\n' "error: not '92x2'"
check "port out of range" abs '[browser]\ndevtools_port=65536\n' "error: not '65536'"
check "port zero" abs '[browser]\ndevtools_port=0\n' "error: not '0'"
check "no data folder yet" nodata - "error: start Sentrel (tolvane) once first"

echo "$passed passed, $failed failed"
((failed == 0))
