// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console as a whole: every page read and used without a mouse, and its texts in
// the parent's language.
#include "accessible_checks.h"
#include "console/console_translation.h"
#include "console/console_window.h"
#include "fake_parents_service.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <map>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

class ConsoleWindowTest : public testing::Test {
protected:
    ConsoleWindowTest()
    {
        service.statuses[QStringLiteral("anna")] = ChildStatus{true, 12, 35, 90, true, true};
        service.statuses[QStringLiteral("ben")] = ChildStatus{};
        // Following a group, the pages show the controls they have for it too.
        service.central.joined = true;
        service.central.groups = {QStringLiteral("lab")};
    }
    ~ConsoleWindowTest() override
    {
        // A translation left installed would speak French to the tests that follow.
        qDeleteAll(qApp->findChildren<QTranslator*>());
    }

    std::unique_ptr<ConsoleWindow> openConsole()
    {
        auto window = std::make_unique<ConsoleWindow>(
            QList<LocalAccount>{{QStringLiteral("anna"), false}, {QStringLiteral("ben"), false}}, service,
            AutostartEntry(autostart.path()));
        window->show();
        return window;
    }

    FakeParentsService service;
    QTemporaryDir autostart;
};

// What a parent works with, rather than what only shows.
bool takesInput(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget);
}

// A spin box's own line edit, a list's header and scroll bars: read and reached with the control
// that holds them.
bool partOfAnother(const QWidget& control, const QWidget& page)
{
    for (const QWidget* holder = control.parentWidget(); holder && holder != &page;
         holder = holder->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(holder) || qobject_cast<const QAbstractScrollArea*>(holder))
            return true;
    }
    return false;
}

QStringList tabTexts(const QTabWidget& pages)
{
    QStringList texts;
    for (int tab = 0; tab < pages.count(); ++tab)
        texts << pages.tabText(tab);
    return texts;
}

TEST_F(ConsoleWindowTest, EveryControlOfEveryPageIsReachedWithTheKeyboardAndSaysWhatItIs)
{
    const auto window = openConsole();
    auto* pages = window->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        QWidget* page = pages->widget(index);
        const std::string where = pages->tabText(index).remove(QLatin1Char('&')).toStdString();
        int controls = 0;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!takesInput(*control) || !control->isVisibleTo(page) || partOfAnother(*control, *page))
                continue;
            ++controls;
            const std::string what = control->metaObject()->className();
            EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << where << ": a " << what;
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(read, nullptr);
            EXPECT_FALSE(read->text(QAccessible::Name).isEmpty())
                << where << ": a " << what << " has no name";
        }
        EXPECT_GT(controls, 0) << where;
        expectLabelsReadAsShown(*page);
    }
}

// The key that goes with Alt to a text's control: the letter after its "&", "&&" being an "&".
std::optional<QChar> mnemonicOf(const QString& text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text[at + 1] != QLatin1Char('&'))
            return text[at + 1].toLower();
    }
    return std::nullopt;
}

// Each text shown on every page of the window, the tabs' among them, whose Alt key reaches a
// control: a shortcut two of them share reaches neither at the first press.
std::map<QChar, QStringList> mnemonicsOfEachPage(QTabWidget& pages, int index)
{
    std::map<QChar, QStringList> texts;
    const auto add = [&](const QString& text) {
        if (const std::optional<QChar> key = mnemonicOf(text))
            texts[*key] << text;
    };
    for (const QString& tab : tabTexts(pages))
        add(tab);
    QWidget* page = pages.widget(index);
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(page))
            add(button->text());
    }
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisibleTo(page) && label->buddy())
            add(label->text());
    }
    for (QTabWidget* inner : page->findChildren<QTabWidget*>()) {
        if (inner->isVisibleTo(page))
            for (const QString& tab : tabTexts(*inner))
                add(tab);
    }
    return texts;
}

TEST_F(ConsoleWindowTest, OnEveryPageEachAltKeyReachesOneControlInEnglishAndInFrench)
{
    for (const bool french : {false, true}) {
        if (french) {
            ASSERT_TRUE(translateConsole(*qApp, QLocale(QLocale::French, QLocale::France)));
        }
        const auto window = openConsole();
        auto* pages = window->findChild<QTabWidget*>();
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            for (const auto& [key, texts] : mnemonicsOfEachPage(*pages, index))
                EXPECT_EQ(texts.size(), 1)
                    << qPrintable(pages->tabText(index)) << ": Alt+" << qPrintable(QString(key)) << " is "
                    << qPrintable(texts.join(QStringLiteral(", ")));
        }
    }
}

TEST_F(ConsoleWindowTest, TheConsoleSpeaksTheParentsLanguageWhenItHasATranslationIntoIt)
{
    EXPECT_FALSE(translateConsole(*qApp, QLocale(QLocale::Japanese)));
    EXPECT_EQ(openConsole()->windowTitle(), QStringLiteral("Sentrel for parents"));

    ASSERT_TRUE(translateConsole(*qApp, QLocale(QLocale::French, QLocale::Belgium)));
    const auto window = openConsole();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sentrel pour les parents"));
    auto* pages = window->findChild<QTabWidget*>();
    EXPECT_EQ(pages->tabText(0), QStringLiteral("&Enfants"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("&Temps"));
    EXPECT_TRUE(tabTexts(*pages).contains(QStringLiteral("&Rapports")));
}

TEST_F(ConsoleWindowTest, TheReportsPageComesAfterTheOthersAndAsksForItsChildWhenOpened)
{
    const auto window = openConsole();
    auto* pages = window->findChild<QTabWidget*>();
    const QStringList tabs = tabTexts(*pages);
    const qsizetype reports = tabs.indexOf(QStringLiteral("&Reports"));
    ASSERT_EQ(reports, tabs.size() - 1) << qPrintable(tabs.join(u','));
    EXPECT_FALSE(service.log.contains(QStringLiteral("usage anna 7")));
    pages->setCurrentIndex(int(reports));
    EXPECT_TRUE(service.log.contains(QStringLiteral("usage anna 7"))) << qPrintable(service.log.join(u','));
}

} // namespace
