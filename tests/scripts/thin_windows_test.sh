#!/usr/bin/env bash
# Checks that no window shows its controls: a class of src/gui/ that is a QObject (it says
# Q_OBJECT) declares no control (a widget of Qt, a timer or a menu item, by pointer, in an array
# or any other container, or through a type alias naming one) in a public section, nor in a type
# nested in one. A window keeps its controls in a private struct, and tests reach them as a user
# does or by their given names. Usage: thin_windows_test.sh [SRC] [QTINCLUDE]
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
src=${1:-$root/src}
qtinclude=${2:-$(dirname "$(dirname "$(find /usr/include -path '*qt6/QtWidgets/QWidget' -print -quit)")")}

# Every class Qt declares in its widget modules, and the other things a window names as controls.
controls=$(
  for module in QtWidgets QtMultimediaWidgets; do
    ls "$qtinclude/$module" 2>/dev/null | grep -E '^Q[A-Z][A-Za-z0-9]*$' || true
  done
  echo QTimer
  echo QAction
)
# Without Qt's headers every declaration would pass: that is a broken check, not a clean tree.
if ! grep -qx QPushButton <<<"$controls"; then
  echo "FAIL no widget headers of Qt under '$qtinclude'"
  exit 1
fi

mapfile -t headers < <(find "$src/gui" -name '*.h' | sort)
((${#headers[@]} > 0)) || { echo "FAIL no header under $src/gui"; exit 1; }

awk -v controls="$(tr '\n' ' ' <<<"$controls")" -v src="$src/" '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
# Whether `text` names one of the control types as a whole word.
function namesControl(text,    rest, word) {
    rest = text
    while (match(rest, /[A-Za-z_][A-Za-z0-9_]*/)) {
        word = substr(rest, RSTART, RLENGTH)
        if (word in control)
            return 1
        rest = substr(rest, RSTART + RLENGTH)
    }
    return 0
}
# Whether every enclosing class is at a public section, the outermost being a QObject; a namespace
# stands aside.
function reachable(    i, outermost) {
    outermost = 0
    for (i = 1; i <= depth; ++i) {
        if (kind[i] == "namespace")
            continue
        if (kind[i] != "class" || access[i] != "public")
            return 0
        if (!outermost)
            outermost = i
    }
    return outermost && qobject[outermost]
}
function statement(text, line,    declaration) {
    text = trim(text)
    if (text == "" || text ~ /^(using|typedef|friend|static_assert|enum|class|struct|template)[ \t<]/)
        return
    declaration = text
    sub(/[={].*/, "", declaration)
    # A function, or a macro such as Q_PROPERTY: nothing is kept in the object.
    if (declaration ~ /\(/)
        return
    if (reachable() && namesControl(declaration)) {
        printf "FAIL %s:%d declares a control in a public section: %s\n", file, line, text
        ++failed
    }
}
BEGIN {
    n = split(controls, names, " ")
    for (i = 1; i <= n; ++i)
        control[names[i]] = 1
}
# First pass over every header: aliases that name a control stand for one.
pass == 0 {
    if (match($0, /^[ \t]*using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=/)) {
        alias = $0
        sub(/^[ \t]*using[ \t]+/, "", alias)
        target = alias
        sub(/[ \t]*=.*/, "", alias)
        sub(/^[^=]*=/, "", target)
        if (namesControl(target))
            control[alias] = 1
    }
    next
}
FNR == 1 {
    file = FILENAME
    sub("^" src, "", file)
    depth = 0
    buffer = ""
    start = 0
    comment = 0
}
{
    text = $0
    # Comments and literals say nothing of what a class holds.
    if (comment) {
        if (!sub(/^.*\*\//, "", text))
            next
        comment = 0
    }
    gsub(/\/\*.*\*\//, "", text)
    if (sub(/\/\*.*$/, "", text))
        comment = 1
    sub(/\/\/.*$/, "", text)
    gsub(/"([^"\\]|\\.)*"/, "\"\"", text)
    if (text ~ /^[ \t]*#/)
        next
    if (depth > 0 && kind[depth] == "class") {
        # A section label ends whatever came before it; the macros of Qt (Q_OBJECT, Q_PROPERTY(...))
        # end without a semicolon.
        if (match(text, /^[ \t]*(public|protected|private)([ \t]+(slots|Q_SLOTS))?[ \t]*:/)) {
            word = trim(substr(text, RSTART, RLENGTH))
            sub(/[ \t:].*/, "", word)
            access[depth] = word
            buffer = ""
            next
        }
        if (text ~ /^[ \t]*(signals|Q_SIGNALS)[ \t]*:/) {
            access[depth] = "public"
            buffer = ""
            next
        }
        if (text ~ /^[ \t]*Q_[A-Z_]+(\(.*\))?[ \t]*$/) {
            if (text ~ /Q_OBJECT/)
                qobject[depth] = 1
            next
        }
    }
    for (i = 1; i <= length(text); ++i) {
        c = substr(text, i, 1)
        if (c == "{") {
            head = trim(buffer)
            ++depth
            if (head ~ /(^|[ \t>])(class|struct|union)[ \t]+[A-Za-z_]/ && head !~ /^enum/ && head !~ /\(/) {
                kind[depth] = "class"
                access[depth] = head ~ /(^|[ \t>])class[ \t]/ ? "private" : "public"
                qobject[depth] = 0
                buffer = ""
            } else if (head ~ /^namespace/ || head ~ /^extern/) {
                kind[depth] = "namespace"
                buffer = ""
            } else {
                # A body, an enumeration or a brace initialiser: a member declaration with an
                # initialiser goes on after it, a function ends with it.
                kind[depth] = "other"
                saved[depth] = head ~ /\(/ ? "" : buffer " {}"
                buffer = ""
            }
        } else if (c == "}") {
            if (depth > 0) {
                if (kind[depth] == "other")
                    buffer = saved[depth]
                else
                    buffer = ""
                --depth
            }
            if (buffer == "")
                start = 0
        } else if (c == ";") {
            if (depth > 0 && kind[depth] == "class")
                statement(buffer, start)
            buffer = ""
            start = 0
        } else if (depth == 0 || kind[depth] != "other") {
            if (trim(buffer) == "" && c !~ /[ \t]/)
                start = FNR
            buffer = buffer c
        }
    }
    if (buffer != "" && (depth == 0 || kind[depth] != "other"))
        buffer = buffer " "
}
END {
    print count " headers, " failed + 0 " failed"
    exit failed > 0
}
' count=${#headers[@]} pass=0 "${headers[@]}" pass=1 "${headers[@]}"
