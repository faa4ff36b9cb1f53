// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/secret_code_setup.h"
#include "gui_fixture.h"
#include "modal.h"
#include "qt_printers.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

using SecretCodeSetupTest = GuiFixture;

void type(QWidget* dialog, const QString& code, const QString& confirmation)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("codeEntry"))->setText(code);
    dialog->findChild<QLineEdit*>(QStringLiteral("confirmationEntry"))->setText(confirmation);
}

// Types the given pairs one after another, pressing OK after each, and cancels if the dialog is
// still open after the last one.
void answerCodeDialog(QList<std::pair<QString, QString>> attempts)
{
    onNextModal([attempts](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        for (const auto& [code, confirmation] : attempts) {
            type(dialog, code, confirmation);
            dialog->accept();
            if (!dialog->isVisible())
                return;
        }
        dialog->reject();
    });
}

TEST_F(SecretCodeSetupTest, TheCodeChosenTwiceIsStoredAsAHashAndAcceptedInAnyCase)
{
    answerCodeDialog({{QStringLiteral("Maison42"), QStringLiteral("Maison42")}});
    const auto code = obtainSecretCode(data.folder().secretCodeFile(), dialogs, nullptr);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(code->accepts(QStringLiteral("maison42")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const QByteArray stored = data.readFile(QStringLiteral("code.hash"));
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_FALSE(stored.toUpper().contains("MAISON42"));
    EXPECT_EQ(readSecretCode(data.folder().secretCodeFile()).state, StoredSecretCode::State::Usable);
}

TEST_F(SecretCodeSetupTest, AMismatchOrAnEmptyCodeIsExplainedAndAskedAgain)
{
    answerCodeDialog({{QStringLiteral("Maison42"), QStringLiteral("Maison24")},
                      {QString(), QString()},
                      {QStringLiteral("Chat"), QStringLiteral("Chat")}});
    const auto code = obtainSecretCode(data.folder().secretCodeFile(), dialogs, nullptr);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(code->accepts(QStringLiteral("CHAT")));
    EXPECT_FALSE(code->accepts(QStringLiteral("Maison42")));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("The two codes are not the same. Type the same code in both boxes."));
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("The secret code cannot be empty."));
}

TEST_F(SecretCodeSetupTest, CancellingLeavesNoCodeAndSaysWhySentrelStops)
{
    answerCodeDialog({});
    EXPECT_FALSE(obtainSecretCode(data.folder().secretCodeFile(), dialogs, nullptr).has_value());
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("Sentrel needs a secret code")));
    EXPECT_FALSE(QFile::exists(data.folder().secretCodeFile()));
}

TEST_F(SecretCodeSetupTest, AnUnusableStoredCodeIsReportedLeftAloneAndUnlocksNothing)
{
    data.writeFile(QStringLiteral("code.hash"), "MAISON42\n");
    const auto code = obtainSecretCode(data.folder().secretCodeFile(), dialogs, nullptr);
    ASSERT_TRUE(code.has_value());
    for (const QString& entry : {QStringLiteral("MAISON42"), QStringLiteral("maison42"), QString()})
        EXPECT_FALSE(code->accepts(entry));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(data.folder().secretCodeFile()));
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(data.readFile(QStringLiteral("code.hash")), QByteArray("MAISON42\n"));
}

TEST_F(SecretCodeSetupTest, RefusingTheCodeEndsTheProcessBeforeTheMainWindowShows)
{
    answerCodeDialog({});
    Form1 form(newSession(), services());
    EXPECT_FALSE(form.Form_Load());
    EXPECT_EQ(endedWith, std::vector<int>{1});
    for (const char* timer : {"Timer1", "Timer2", "Timer3"})
        EXPECT_FALSE(named<QTimer>(form, timer)->isActive()) << timer;
}

// A box left open must neither leave the child unwatched nor run the filter on settings that are
// not the parent's: a page that passes at the stored level passes while the code is being chosen.
TEST_F(SecretCodeSetupTest, WhileAFirstStartAsksForTheCodeTheFilterRunsOnTheStoredSettings)
{
    FakePage clean;
    clean.address = QStringLiteral("http://ok.com/");
    clean.markup = QStringLiteral("<p>homework</p>");
    browser.open(QStringLiteral("w"), clean);
    FakePage listed;
    listed.address = QStringLiteral("http://listed.com/");
    browser.open(QStringLiteral("v"), listed);
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('http://listed.com/')"));

    QStringList seenWhileAsking;
    onNextModal([this, &seenWhileAsking](QWidget* modal) {
        QTest::qWait(600);
        seenWhileAsking = desktopLog;
        type(modal, QStringLiteral("Chat"), QStringLiteral("Chat"));
        qobject_cast<QDialog*>(modal)->accept();
    });
    Form1 form(newSession(), services());
    ASSERT_TRUE(form.Form_Load());

    EXPECT_FALSE(seenWhileAsking.contains(QStringLiteral("navigate w ") +
                                          QUrl::fromLocalFile(data.folder().warningPage()).toString()))
        << seenWhileAsking.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seenWhileAsking.contains(QStringLiteral("hide v"))) << "the black list was not in force";
}

} // namespace
