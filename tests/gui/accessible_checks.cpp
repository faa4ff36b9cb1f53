// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_checks.h"

#include <QAccessible>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The text a label shows, as a reader of the screen takes it: the words of rich text, without
// the marks of access keys.
QString shownText(const QLabel& label)
{
    QString text = label.text();
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text.remove(QLatin1Char('&'));
}

} // namespace

void expectLabelsReadAsShown(const QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QString shown = shownText(*label);
        if (shown.isEmpty())
            continue;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), shown)
            << window.metaObject()->className() << " " << label->objectName().toStdString();
    }
}
