#!/usr/bin/env bash
# Makes the sentrel package with scripts/package, unpacks it into a throw-away root (never the
# machine's own /usr) and checks what a parent's "apt install" would put where, then starts the
# unpacked tolvane on a test desktop (package_e2e_test.cpp).
#
# usage: package_test.sh SOURCE_ROOT PACKAGE_BUILD_FOLDER PACKAGE_E2E_TEST_PROGRAM
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

source_root=$1 build=$2 e2e_program=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/package-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

# At the lowest priority: the other tests run beside this build, and their timing must not suffer.
nice -n 19 "$source_root/scripts/package" "$build" >"$tmp/package.log" 2>&1 || { cat "$tmp/package.log"; exit 1; }
debs=("$build"/sentrel_*.deb)
((${#debs[@]} == 1)) || { echo "FAIL: expected one package in $build, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
root=$tmp/root
dpkg-deb -x "$deb" "$root"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == sentrel ]] || fail "Package is '$(field Package)'"
[[ $(field Architecture) == amd64 ]] || fail "Architecture is '$(field Architecture)'"
[[ ${deb##*/} == "sentrel_$(field Version)_amd64.deb" ]] || fail "file name ${deb##*/} for version $(field Version)"
depends=$(field Depends)
# What only loads at run time, which dpkg-shlibdeps cannot see, and a library it must have found.
for package in chromium nftables gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio \
  libqt6svg6 libqt6multimedia6 libqt6gui6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
# Every library the program needs comes from a package it depends on.
ldd "$root/usr/bin/tolvane" >"$tmp/ldd"
while read -r library; do
  # "NAME => PATH", or the dynamic loader's bare path
  path=$(awk -v name="$library" '$1 == name && $2 == "=>" { print $3 }
    $1 ~ "/" && $1 ~ ("/" name "$") { print $1 }' "$tmp/ldd")
  [[ $path == /* ]] || { fail "$library is not found: $(cat "$tmp/ldd")"; continue; }
  # dpkg knows a file by the path its package lists, with or without the /usr of a merged /usr.
  owner=
  for candidate in "$path" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1) && [[ -n $owner ]] && break
  done
  [[ -n $owner ]] || { fail "no installed package holds $library ($path)"; continue; }
  [[ ", $depends," == *", $owner"[\ ,]* ]] || fail "$library comes from $owner, which Depends lacks"
done < <(objdump -p "$root/usr/bin/tolvane" | awk '$1 == "NEEDED" { print $2 }')
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles >"$tmp/conffiles" 2>/dev/null || true
for conffile in /etc/xdg/autostart/tolvane.desktop /etc/chromium/policies/managed/sentrel.json; do
  grep -qx "$conffile" "$tmp/conffiles" || fail "$conffile is not a conffile: $(cat "$tmp/conffiles")"
done

# Where each file lands, and what it must be.
#   PATH  KIND: elf (a stripped program), script (runs), desktop (a valid entry), file
while read -r path kind; do
  [[ -e $root/$path ]] || { fail "$path is missing"; continue; }
  case $kind in
    elf)
      description=$(file -b "$root/$path")
      [[ $description == ELF*executable* && $description == *", stripped"* && -x $root/$path ]] ||
        fail "$path: $description" ;;
    script) if [[ ! -x $root/$path ]] || ! bash -n "$root/$path"; then fail "$path is not a runnable script"; fi ;;
    desktop) desktop-file-validate "$root/$path" >"$tmp/validate" 2>&1 || fail "$path: $(cat "$tmp/validate")" ;;
    gzip) gzip -t "$root/$path" || fail "$path is not gzip" ;;
    file) [[ -s $root/$path ]] || fail "$path is empty" ;;
    json) python3 -m json.tool "$root/$path" >/dev/null || fail "$path is not JSON" ;;
  esac
done <<'TABLE'
usr/bin/tolvane elf
usr/bin/sentrelctl elf
usr/bin/sentrel-console elf
usr/sbin/sentreld elf
usr/libexec/sentrel/sentrel-login-check elf
usr/share/pam-configs/sentrel file
lib/systemd/system/sentreld.service file
usr/share/dbus-1/system.d/org.sentrel.Daemon1.conf file
usr/share/polkit-1/actions/org.sentrel.manage.policy file
usr/share/dbus-1/services/org.sentrel.Tolvane.service file
usr/share/man/man8/sentrelctl.8.gz gzip
usr/share/man/man8/sentreld.8.gz gzip
usr/bin/tolvane-browser script
usr/share/applications/tolvane.desktop desktop
usr/share/applications/tolvane-browser.desktop desktop
usr/share/applications/sentrel-console.desktop desktop
etc/xdg/autostart/tolvane.desktop desktop
etc/chromium/policies/managed/sentrel.json json
usr/share/icons/hicolor/scalable/apps/tolvane.svg file
usr/share/man/man1/tolvane.1.gz gzip
usr/share/man/man1/tolvane-browser.1.gz gzip
usr/share/man/man1/sentrel-console.1.gz gzip
usr/share/doc/sentrel/copyright file
usr/share/doc/sentrel/changelog.gz gzip
TABLE
# Nothing outside the places a package may fill.
stray=$(cd "$root" && find . -mindepth 1 -maxdepth 2 | { grep -vxE '\./(usr|etc|lib|usr/bin|usr/sbin|usr/libexec|usr/share|etc/xdg|etc/chromium|lib/systemd)' || true; })
[[ -z $stray ]] || fail "unexpected top-level entries: $stray"
# The delivered data is the sources' data/, whole: what is added there later ships as well.
diff -r "$source_root/data" "$root/usr/share/tolvane/data" >"$tmp/data.diff" ||
  fail "the delivered data differs from data/: $(cat "$tmp/data.diff")"
# The menu entry names the icon and program the package holds, and the browser's entry keeps its
# addresses after "--", where the browser takes none of them for an option.
grep -qx 'Icon=tolvane' "$root/usr/share/applications/tolvane.desktop" || fail "the menu entry's icon is not tolvane"
grep -qx 'Exec=tolvane-browser -- %U' "$root/usr/share/applications/tolvane-browser.desktop" ||
  fail "the browser entry's Exec: $(grep ^Exec= "$root/usr/share/applications/tolvane-browser.desktop")"
cmp -s "$source_root/scripts/tolvane-browser" "$root/usr/bin/tolvane-browser" || fail "tolvane-browser differs from scripts/"
# The session bus starts the installed program, by its whole path, for the name it serves.
service=$root/usr/share/dbus-1/services/org.sentrel.Tolvane.service
grep -qx 'Name=org.sentrel.Tolvane' "$service" && grep -qx 'Exec=/usr/bin/tolvane' "$service" ||
  fail "the session bus's service file: $(cat "$service")"

# Debian's own checker, every tag shown, down to the pedantic ones: an error would keep the package
# out of any archive, and a warning is a fault to mend. What it says for information stays in the log.
if lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1; then
  grep -v '^N: ' "$tmp/lintian" || true
else
  fail "lintian: $(grep -v '^N: ' "$tmp/lintian")"
fi

# The unpacked program on a desktop of its own, as a new account first meets it.
TOLVANE_PACKAGE_ROOT=$root "$source_root/scripts/e2e-env" -- "$e2e_program" || fail "the unpacked tolvane (see above)"

((failed == 0)) && echo "package checks passed" || echo "$failed package checks failed"
((failed == 0))
