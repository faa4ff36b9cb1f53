// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/code_entry.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class StarPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void hideCodeAsStars(QLineEdit& entry)
{
    auto* style = new StarPasswordStyle;
    // The entry does not own a style it is given; this one goes with the entry.
    style->setParent(&entry);
    entry.setStyle(style);
    entry.setEchoMode(QLineEdit::Password);
}
