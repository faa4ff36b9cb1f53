// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/secret_code_setup.h"

#include "gui/choose_code_dialog.h"
#include "gui/dialogs.h"

namespace {

void tell(Dialogs& dialogs, QWidget* parent, const QString& text)
{
    dialogs.show({text, QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok}, parent);
}

} // namespace

std::optional<SecretCode> obtainSecretCode(const QString& path, Dialogs& dialogs, QWidget* parent)
{
    const StoredSecretCode stored = readSecretCode(path);
    switch (stored.state) {
    case StoredSecretCode::State::Usable:
        return stored.code;
    case StoredSecretCode::State::Unusable:
        tell(dialogs, parent,
             QStringLiteral(
                 "The secret code kept in %1 cannot be used: %2.\n\nSentrel goes on filtering, but its "
                 "settings stay locked and no code can unlock them or quit it. To choose a new code, "
                 "remove that file and start Sentrel again.")
                 .arg(path, stored.problem));
        return SecretCode();
    case StoredSecretCode::State::Missing:
        break;
    }

    ChooseCodeDialog dialog(dialogs, parent);
    if (dialog.exec() != QDialog::Accepted) {
        tell(dialogs, parent,
             QStringLiteral(
                 "Sentrel needs a secret code to protect its settings, so it will not start without "
                 "one. Start it again to choose the code."));
        return std::nullopt;
    }
    const SecretCode code = SecretCode::fromCode(dialog.chosenCode());
    if (const Status written = writeSecretCode(path, code); !written.ok())
        tell(dialogs, parent,
             QStringLiteral("The secret code could not be saved in %1: %2.\n\nIt protects Sentrel until it "
                            "stops; you will be asked to choose it again at the next start.")
                 .arg(path, written.error()));
    return code;
}
