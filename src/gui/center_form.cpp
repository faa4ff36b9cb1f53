// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/center_form.h"

#include "core/centering.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

void CenterForm(QWidget& window)
{
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSizeF twips(twipsPerPixel(screen->logicalDotsPerInchX()),
                       twipsPerPixel(screen->logicalDotsPerInchY()));
    const auto inTwips = [&](QSize pixels) {
        return QSizeF(pixels.width() * twips.width(), pixels.height() * twips.height());
    };
    const QPointF centre = centeredTopLeft(inTwips(screen->geometry().size()), inTwips(window.size()));
    const QPointF topLeft(centre.x() / twips.width(), centre.y() / twips.height());
    window.move(screen->geometry().topLeft() + QPoint(static_cast<int>(std::lround(topLeft.x())),
                                                      static_cast<int>(std::lround(topLeft.y()))));
}
