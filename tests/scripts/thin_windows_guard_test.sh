#!/usr/bin/env bash
# Checks thin_windows_test.sh itself on a header made for it: it names exactly the lines marked
# "// shown", in whatever form a control is declared, and none of the declarations a window may
# make; it passes once they are gone, and fails when it cannot find Qt's widgets.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

check=$(dirname "$0")/thin_windows_test.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/gui"
header=$work/src/gui/fixture.h
cat >"$header" <<'EOF'
#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

class Shown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    using Row = std::array<QPushButton*, 3>;

    explicit Shown(QWidget* parent = nullptr,
                   QLabel* buddy = nullptr);
    QString text() const { return m_text; }
    QLabel* label; // shown
    std::array<QLabel*, 2> labels{}; // shown
    Row row; // shown
    QTimer* timer = nullptr; // shown
    QLabel* makeLabel();
    struct Parts {
        QPushButton* button; // shown
    };
    enum class Mode { Plain, Bold };
    QPushButton* afterTheBodies; // shown
    /* QLabel* commentedOut; */
    QString m_text = "{ QLabel* inAString; }";

signals:
    void changed(QLabel* label);

protected:
    QLabel* forTheDerived;

private:
    struct Controls {
        QLabel* label = nullptr;
    };
    Controls m_controls;
};

// Not a QObject: a bundle of controls is as private as the member that holds it.
struct Menu {
    QPushButton* item;
};

namespace inner {
class InANamespace : public QWidget {
    Q_OBJECT

public:
    QLabel* label; // shown
};
} // namespace inner
EOF

passed=0 failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }
expect() { if [[ $2 == "$3" ]]; then passed=$((passed + 1)); else fail "$1: expected '$3', got '$2'"; fi; }

set +e
output=$("$check" "$work/src")
status=$?
set -e
expect "status with controls shown" "$status" 1
named=$(sed -nE 's/^FAIL gui\/fixture\.h:([0-9]+) .*/\1/p' <<<"$output" | tr '\n' ' ')
marked=$(grep -n '// shown' "$header" | cut -d: -f1 | tr '\n' ' ')
expect "lines named" "$named" "$marked"

sed -i '/\/\/ shown/d' "$header"
set +e
output=$("$check" "$work/src")
status=$?
set -e
expect "status once they are private" "$status" 0
[[ $status == 0 ]] || echo "$output"

set +e
output=$("$check" "$work/src" "$work/no-qt")
status=$?
set -e
expect "status without Qt's headers" "$status" 1
expect "what it says without Qt's headers" "${output%% under*}" "FAIL no widget headers of Qt"

echo "$passed passed, $failed failed"
((failed == 0))
