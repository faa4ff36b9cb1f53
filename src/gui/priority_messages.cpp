// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/priority_messages.h"

Dialogs::Message priorityMessage(StartPriority priority, const Status& written, const QString& scriptPath,
                                 bool mayRaisePriority)
{
    const QString title = QStringLiteral("Priorité...");
    if (!written.ok())
        return {QStringLiteral("Le fichier de démarrage %1 n'a pas pu être écrit : %2.\rLa priorité de "
                               "démarrage reste celle d'avant.")
                    .arg(scriptPath, written.error()),
                title, Dialogs::Icon::Critical, Dialogs::Buttons::Ok};
    if (priority == StartPriority::High && !mayRaisePriority)
        return {
            QStringLiteral("La priorité élevée est enregistrée, mais ce compte ne peut pas élever la "
                           "priorité d'un programme.\rAu prochain démarrage de votre PC, Sentrel démarrera "
                           "à la priorité normale."),
            title, Dialogs::Icon::Warning, Dialogs::Buttons::Ok};
    const QString done = priority == StartPriority::High
                             ? QStringLiteral("Passage à la priorité élevée effectué.")
                             : QStringLiteral("Passage à la priorité normale effectué.");
    return {done + QStringLiteral("\rIl prendera effet au prochain démarrage de votre PC"), title,
            Dialogs::Icon::Information, Dialogs::Buttons::Ok};
}
