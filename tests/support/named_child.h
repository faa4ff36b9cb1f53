// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <stdexcept>
#include <string>

// The control, menu item or timer of `window` that carries the given name `name`, found as its
// name finds it. Controls inside another window (a child window of its own, such as a player of
// the main window, with controls of the same names) are not the window's. A name missing, or
// carried twice, throws: the test fails there, naming it, rather than on a null pointer later.
template <typename Control> Control* named(const QObject& window, const char* name)
{
    const auto inAnotherWindow = [&window](const QObject* object) {
        for (const QObject* up = object->parent(); up && up != &window; up = up->parent()) {
            const auto* widget = qobject_cast<const QWidget*>(up);
            // A menu is a window of its own, yet its items are the owner's.
            if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
                return true;
        }
        return false;
    };
    Control* found = nullptr;
    for (Control* candidate : window.findChildren<Control*>(QString::fromLatin1(name))) {
        if (inAnotherWindow(candidate))
            continue;
        if (found)
            throw std::logic_error(std::string("two controls are named ") + name);
        found = candidate;
    }
    if (!found)
        throw std::logic_error(std::string("no control of that kind is named ") + name + " in " +
                               window.metaObject()->className());
    return found;
}

// The control at `index` of an array of controls, which carries the array's name and its index:
// "Label1_0", "Label1_1", ...
template <typename Control> Control* named(const QObject& window, const char* name, std::size_t index)
{
    return named<Control>(window, (std::string(name) + '_' + std::to_string(index)).c_str());
}

// One tick of a timer, whether it runs or not, as its timeout gives it.
inline void tick(QTimer* timer)
{
    // The signal is private to QTimer; the meta-object still reaches it.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}
