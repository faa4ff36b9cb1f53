// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_listing.h"
#include "fake_rules_service.h"
#include "gui/editors/black_list_window.h"
#include "gui/editors/favourites_window.h"
#include "gui/editors/import_dialog.h"
#include "gui/editors/white_list_window.h"
#include "gui/settings_lock_window.h"
#include "gui_fixture.h"
#include "list_files.h"
#include "lock_dialog.h"
#include "modal.h"
#include "qt_printers.h"
#include "row_click.h"
#include "store/site_database.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using Icon = Dialogs::Icon;
using Buttons = Dialogs::Buttons;
using Answer = Dialogs::Answer;

QString padded(const char* header)
{
    return QString::fromUtf8(header) + QString(200, QLatin1Char(' '));
}

// What one editor is, and what a parent reads in it.
struct EditorCase {
    const char* name;
    const char* table;
    std::function<ListEditorWindow*(FilterSession&, SystemServices)> make;
    const char* header;
    const char* savedText;
    const char* savedTitle;
    const char* removeQuestion;
    const char* removeTitle;
    // Lists as it opens and after each change; the black list lists only when asked.
    bool keepsListShown;
};

void PrintTo(const EditorCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListEditorFixture : public GuiFixture {
protected:
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FilterSession& session()
    {
        if (sessions.empty())
            newSession().load();
        return *sessions.front();
    }

    template <typename Window> Window& open()
    {
        auto* made = new Window(session(), services());
        window = made;
        made->show();
        EXPECT_TRUE(listed());
        return *made;
    }

    // Lets the listing under way come to its end.
    bool listed()
    {
        return QTest::qWaitFor([this] { return window && !listingOf(*window).running(); }, 20000);
    }

    QPushButton* button(const char* name) const { return named<QPushButton>(*window, name); }
    QTableView* grid() const { return named<QTableView>(*window, "grille1"); }

    // The addresses the grid shows, top to bottom.
    QStringList rows() const
    {
        const QAbstractItemModel& shown = *grid()->model();
        QStringList addresses;
        for (int row = 0; row < shown.rowCount(); ++row)
            addresses << shown.index(row, 0).data().toString();
        return addresses;
    }

    QStringList stored(const QString& table)
    {
        auto cursor = session().sites()->OpenRecordset(table);
        EXPECT_TRUE(cursor.ok());
        QStringList urls;
        if (!cursor.ok() || cursor.value()->isEOF())
            return urls;
        const Result<QVariantList> read = cursor.value()->readOn(QStringLiteral("URL"), 1 << 20);
        EXPECT_TRUE(read.ok());
        for (const QVariant& url : read.value())
            urls << url.toString();
        return urls;
    }

    void fill(const QString& table, const QStringList& urls)
    {
        for (const QString& url : urls)
            data.executeSql(QStringLiteral("INSERT INTO %1 (URL) VALUES ('%2')").arg(table, url));
    }

    void type(const QString& text) { named<QLineEdit>(*window, "Text2")->setText(text); }
    QString typed() const { return named<QLineEdit>(*window, "Text2")->text(); }

    QPointer<ListEditorWindow> window;
};

class ListEditorTest : public ListEditorFixture, public testing::WithParamInterface<EditorCase> {
protected:
    ListEditorWindow& openEditor()
    {
        window = GetParam().make(session(), services());
        window->show();
        EXPECT_TRUE(listed());
        return *window;
    }

    // Lists the table the way a parent would see it after a change.
    void listAgain()
    {
        if (!GetParam().keepsListShown) {
            button("Command2")->click();
            ASSERT_TRUE(listed());
        }
    }

    QString table() const { return QString::fromUtf8(GetParam().table); }
};

TEST_P(ListEditorTest, OpensWithTheHeaderAndListsOnlyWhereTheListIsKeptShown)
{
    fill(table(),
         {QStringLiteral("http://a.example/"), QStringLiteral("b.example"), QStringLiteral("c.example")});
    ListEditorWindow& editor = openEditor();
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), padded(GetParam().header));
    EXPECT_EQ(editor.objectName(), QString::fromUtf8(GetParam().name));
    EXPECT_FALSE(editor.isModal());
    if (GetParam().keepsListShown)
        EXPECT_EQ(rows(), (QStringList{QStringLiteral("http://a.example/"), QStringLiteral("b.example"),
                                       QStringLiteral("c.example")}));
    else
        EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    button("Command2")->click();
    ASSERT_TRUE(listed());
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(grid()->isVisible());
    // Clearing the rows leaves the header as it was.
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), padded(GetParam().header));

    clickRow(grid(), 1);
    EXPECT_EQ(typed(), QStringLiteral("b.example"));
}

TEST_P(ListEditorTest, AnEmptyTableListsAsAHeaderAloneWithoutAnError)
{
    openEditor();
    button("Command2")->click();
    ASSERT_TRUE(listed());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
}

TEST_P(ListEditorTest, SaveStoresTheAddressTrimmedAndInLowerCaseAndSaysSo)
{
    openEditor();
    type(QStringLiteral("   "));
    button("Command1")->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(stored(table()).isEmpty());

    type(QStringLiteral("  HTTP://Www.Example.COM/Page  "));
    button("Command1")->click();
    const QString address = QStringLiteral("http://www.example.com/page");
    EXPECT_EQ(stored(table()), QStringList{address});
    ASSERT_EQ(dialogs.shown().size(), 1);
    const Dialogs::Message& saved = dialogs.shown().front();
    EXPECT_EQ(saved.text, QString::fromUtf8(GetParam().savedText));
    EXPECT_EQ(saved.title, QString::fromUtf8(GetParam().savedTitle));
    EXPECT_EQ(saved.icon, Icon::Information);
    EXPECT_EQ(saved.buttons, Buttons::Ok);
    EXPECT_EQ(typed(), QStringLiteral("  HTTP://Www.Example.COM/Page  "));
    ASSERT_TRUE(listed());
    EXPECT_EQ(rows(), GetParam().keepsListShown ? QStringList{address} : QStringList{});

    // The same address again, in whatever case: refused, in words a parent understands.
    type(QStringLiteral("http://WWW.example.com/page"));
    button("Command1")->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Sentrel"));
    EXPECT_EQ(dialogs.shown().last().icon, Icon::Critical);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("This Web site is already in the list."));
    EXPECT_EQ(stored(table()), QStringList{address});
}

TEST_P(ListEditorTest, DeleteRemovesAListedAddressAfterTheQuestion)
{
    fill(table(), {QStringLiteral("keep.example"), QStringLiteral("gone.example")});
    openEditor();
    listAgain();

    // Cancel changes nothing.
    type(QStringLiteral(" GONE.example "));
    dialogs.setNextAnswer(Answer::Cancel);
    button("Command5")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const Dialogs::Message& question = dialogs.shown().front();
    EXPECT_EQ(question.text, QString::fromUtf8(GetParam().removeQuestion));
    EXPECT_EQ(question.title, QString::fromUtf8(GetParam().removeTitle));
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::OkCancel);
    EXPECT_EQ(stored(table()).size(), 2);

    // OK removes it, found whatever the case of the text typed.
    button("Command5")->click();
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(stored(table()), QStringList{QStringLiteral("keep.example")});
    ASSERT_TRUE(listed());
    // The black list shows the removed row until it lists again; the others list at once.
    EXPECT_EQ(rows(), GetParam().keepsListShown
                          ? QStringList{QStringLiteral("keep.example")}
                          : (QStringList{QStringLiteral("keep.example"), QStringLiteral("gone.example")}));
}

TEST_P(ListEditorTest, DeleteOfAnAddressNotInTheTableSaysSoAndAsksNothing)
{
    fill(table(), {QStringLiteral("keep.example")});
    openEditor();
    type(QStringLiteral("keep.exam"));
    button("Command5")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const Dialogs::Message& told = dialogs.shown().front();
    EXPECT_EQ(told.text, QStringLiteral("This address is not in the list."));
    EXPECT_EQ(told.title, QString::fromUtf8(GetParam().removeTitle));
    EXPECT_EQ(told.icon, Icon::Information);
    EXPECT_EQ(told.buttons, Buttons::Ok);
    EXPECT_EQ(stored(table()), QStringList{QStringLiteral("keep.example")});

    type(QStringLiteral("  "));
    button("Command5")->click();
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_P(ListEditorTest, EveryControlHasANameForAssistiveTechnology)
{
    ListEditorWindow& editor = openEditor();
    const QList<QWidget*> controls = editor.findChildren<QWidget*>();
    int named = 0;
    for (QWidget* control : controls) {
        if (!qobject_cast<QPushButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
            !qobject_cast<QTableView*>(control))
            continue;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(control->accessibleName().contains(QLatin1Char('&')));
        ++named;
    }
    EXPECT_GE(named, 5);
}

TEST_P(ListEditorTest, ClosingTheWindowClosesItsCursor)
{
    fill(table(), {QStringLiteral("a.example")});
    ListEditorWindow& editor = openEditor();
    editor.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The table is free for the next opening, which starts afresh.
    openEditor();
    listAgain();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("a.example")});
    EXPECT_TRUE(typed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ListEditorTest,
    testing::Values(EditorCase{"Form4", "liste",
                               [](FilterSession& s, SystemServices services) -> ListEditorWindow* {
                                   return new Form4(s, std::move(services));
                               },
                               "Url of Web site ", "The Web site is added...", "Black List",
                               "Remove this Web Site ?", "Sentrel", false},
                    EditorCase{"Form13", "blanche",
                               [](FilterSession& s, SystemServices services) -> ListEditorWindow* {
                                   return new Form13(s, std::move(services));
                               },
                               "URL of White list ", "The web site is added in the white list...",
                               "Your white list", "Remove the web site ?", "Sentrel - White list", true},
                    EditorCase{"Form14", "Favoris",
                               [](FilterSession& s, SystemServices services) -> ListEditorWindow* {
                                   return new Form14(s, std::move(services));
                               },
                               "URL of Web site ", "The web site is added", "Favourites Web site",
                               "Remove this Web site ?", "Sentrel-Favourites", true}),
    [](const testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

class BlackListEditorTest : public ListEditorFixture {
protected:
    // The count of the addresses listed, under the grid.
    QString counted() const { return named<QLabel>(*window, "Label2")->text(); }

    // A black list long enough to be caught in the middle of its listing.
    void fillMany(int count)
    {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values << QStringLiteral("('site%1.example')").arg(i, 5, 10, QLatin1Char('0'));
        data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ") + values.join(QLatin1Char(',')));
    }
};

TEST_F(BlackListEditorTest, ViewAllListsTheWholeTableAndCountsAsItGoes)
{
    fillMany(3000);
    Form4& form = open<Form4>();
    EXPECT_TRUE(counted().isEmpty());
    listingOf(form).setPace(100, std::chrono::milliseconds(0));

    button("Command2")->click();
    EXPECT_FALSE(grid()->isVisible()); // filled out of sight
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->model()->rowCount() > 0; }, 5000));
    ASSERT_TRUE(listingOf(form).running());
    EXPECT_EQ(counted(), QString::number(grid()->model()->rowCount()));
    EXPECT_LT(grid()->model()->rowCount(), 3000);

    ASSERT_TRUE(listed());
    EXPECT_EQ(counted(), QStringLiteral("3000"));
    EXPECT_EQ(rows(), stored(QStringLiteral("liste")));
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(BlackListEditorTest, StopEndsTheListingAtOnceAndKeepsTheRowsListed)
{
    fillMany(3000);
    Form4& form = open<Form4>();
    listingOf(form).setPace(100, std::chrono::milliseconds(0));
    button("Command2")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->model()->rowCount() >= 200; }, 5000));

    button("Command3")->click();
    EXPECT_FALSE(listingOf(form).running());
    const int shown = grid()->model()->rowCount();
    EXPECT_LT(shown, 3000);
    EXPECT_EQ(counted(), QString::number(shown));
    EXPECT_TRUE(grid()->isVisible());
    QTest::qWait(50);
    EXPECT_EQ(grid()->model()->rowCount(), shown);

    // A stop with no listing running changes nothing for the next one.
    button("Command3")->click();
    button("Command2")->click();
    ASSERT_TRUE(listed());
    EXPECT_EQ(counted(), QStringLiteral("3000"));
}

TEST_F(BlackListEditorTest, ClosingTheWindowEndsTheListingBeforeItsCursorCloses)
{
    fillMany(3000);
    Form4& form = open<Form4>();
    listingOf(form).setPace(50, std::chrono::milliseconds(0));
    QSignalSpy ended(&listingOf(form), &AddressListing::finished);
    button("Command2")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->model()->rowCount() > 0; }, 5000));

    form.close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(ended.front().front().toString().isEmpty()); // a stop, not a failure
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Turns of the loop that a listing would have had find nothing left to read.
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(BlackListEditorTest, DeleteDuringTheListingEndsItWithTheRowsListed)
{
    fillMany(3000);
    Form4& form = open<Form4>();
    listingOf(form).setPace(100, std::chrono::milliseconds(0));
    button("Command2")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid()->model()->rowCount() > 0; }, 5000));

    type(QStringLiteral("site02999.example"));
    button("Command5")->click();
    EXPECT_FALSE(listingOf(form).running());
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(stored(QStringLiteral("liste")).size(), 2999);
    EXPECT_EQ(dialogs.shown().size(), 1); // the question alone
}

struct FindCase {
    const char* name;
    const char* typed;
    QStringList expected;
};

void PrintTo(const FindCase& c, std::ostream* out)
{
    *out << c.name;
}

class FindTest : public BlackListEditorTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindListsTheAddressesThatBeginWithTheTypedTextAndCountsThem)
{
    for (const char* url : {"http://www.abc.com/", "http://www.abd.com/", "http://www.xyz.com/",
                            "it's.example", "a1.example", "ab.example"})
        data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')")
                            .arg(QString::fromUtf8(url).replace(QLatin1Char('\''), QLatin1String("''"))));
    open<Form4>();
    type(QString::fromUtf8(GetParam().typed));
    button("Command4")->click();
    ASSERT_TRUE(listed());
    EXPECT_EQ(rows(), GetParam().expected);
    EXPECT_EQ(counted(), QString::number(GetParam().expected.size()));
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), padded("Url of Web site "));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    testing::Values(FindCase{"prefix",
                             " http://www.ab ",
                             {QStringLiteral("http://www.abc.com/"), QStringLiteral("http://www.abd.com/")}},
                    FindCase{"capitals", "HTTP://WWW.X", {QStringLiteral("http://www.xyz.com/")}},
                    FindCase{"quote", "it's", {QStringLiteral("it's.example")}},
                    FindCase{"quote_that_would_end_the_sql_text", "x' OR '1'='1", {}},
                    FindCase{"nothing_matches", "nowhere", {}},
                    FindCase{"digit_pattern", "a#", {QStringLiteral("a1.example")}}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// The filter answers from an index of each list; the editors' writes must reach it at once.
TEST_F(BlackListEditorTest, SaveAndDeleteReachTheRunningFilterAtOnce)
{
    FilterSession& s = session();
    SiteDatabase& sites = *s.sites();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sites.keepUrlIndexesInStep();
            return sites.urlIndexInStep(SiteDatabase::UrlTable::Liste) &&
                   sites.urlIndexInStep(SiteDatabase::UrlTable::Blanche);
        },
        20000));
    const QString warning = QUrl::fromLocalFile(data.folder().warningPage()).toString();

    Form4& form = open<Form4>();
    type(QStringLiteral("http://bad.example/"));
    button("Command1")->click();
    browser.open(QStringLiteral("w"), pageAt(QStringLiteral("http://bad.example/page")));
    s.scanOnce();
    EXPECT_TRUE(desktopLog.contains(QStringLiteral("navigate w ") + warning))
        << desktopLog.join(u'|').toStdString();

    button("Command5")->click();
    ASSERT_TRUE(stored(QStringLiteral("liste")).isEmpty());
    desktopLog.clear();
    browser.open(QStringLiteral("v"), pageAt(QStringLiteral("http://bad.example/other")));
    s.scanOnce();
    EXPECT_FALSE(desktopLog.contains(QStringLiteral("navigate v ") + warning));
    EXPECT_TRUE(s.history().contains(QStringLiteral("http://bad.example/other")));

    // A site saved in the white list passes at once in white-list mode.
    form.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.setWhiteListMode(true);
    open<Form13>();
    type(QStringLiteral("good.example"));
    button("Command1")->click();
    desktopLog.clear();
    browser.open(QStringLiteral("u"), pageAt(QStringLiteral("http://good.example/")));
    s.scanOnce();
    EXPECT_TRUE(s.history().contains(QStringLiteral("http://good.example/")))
        << desktopLog.join(u'|').toStdString();
}

class ImportTest : public BlackListEditorTest {
protected:
    // A small archive laid out as the published lists are.
    QString archive(const QString& name, std::initializer_list<std::pair<const char*, QByteArray>> files)
    {
        const QTemporaryDir root;
        writeListFiles(root.filePath(QStringLiteral("blacklists")), files);
        const QString archive = work.filePath(name);
        EXPECT_EQ(
            QProcess::execute(QStringLiteral("tar"), {QStringLiteral("-czf"), archive, QStringLiteral("-C"),
                                                      root.path(), QStringLiteral("blacklists")}),
            0);
        return archive;
    }

    QString smallArchive()
    {
        return archive(QStringLiteral("lists.tar.gz"),
                       {{"adult/domains", "adult.example\ncasino.example\n"},
                        {"gambling/domains", "Casino.example\n poker.example \n# none\n"},
                        {"gambling/urls", "bets.example/today\n"}});
    }

    static QStringList texts(const QListWidget& list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }

    using BlackListEditorTest::button;
    static QListWidget* list(const ImportDialog& dialog, const char* name)
    {
        return named<QListWidget>(dialog, name);
    }
    static QPushButton* button(const ImportDialog& dialog, const char* name)
    {
        return named<QPushButton>(dialog, name);
    }

    // A change runs while its progress window is there.
    static bool busy(const ImportDialog& dialog) { return dialog.findChild<QProgressDialog*>() != nullptr; }
    static bool ended(const ImportDialog& dialog)
    {
        return QTest::qWaitFor([&] { return !busy(dialog); }, 30000);
    }

    // Chooses the lists at `path` as a parent does: the button for an archive or a folder, then
    // the path in the file dialog it opens. Whether they could be read shows in the import button.
    static bool chooseSource(ImportDialog& dialog, const QString& path)
    {
        onNextModal([path](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr) << modal->metaObject()->className();
            // Typed into the name box, as a parent may: a file chosen with selectFile is not written
            // there once the box has the focus, which it may take before this runs or after.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // As chosen: accept() would first look for the file, and a missing one is a case here.
            static_cast<QDialog*>(files)->done(QDialog::Accepted);
        });
        button(dialog, QFileInfo(path).isDir() ? "folderButton" : "archiveButton")->click();
        return button(dialog, "importButton")->isEnabled();
    }

    // Ticks the categories named and imports them, to the end of the job.
    static void importTicked(ImportDialog& dialog, const QStringList& names)
    {
        QListWidget* categories = list(dialog, "categories");
        for (int row = 0; row < categories->count(); ++row) {
            QListWidgetItem* item = categories->item(row);
            item->setCheckState(names.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                    : Qt::Unchecked);
        }
        button(dialog, "importButton")->click();
        EXPECT_TRUE(ended(dialog));
    }

    static void select(ImportDialog& dialog, const QString& text)
    {
        QListWidget* imported = list(dialog, "imported");
        const QList<QListWidgetItem*> found = imported->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        imported->setCurrentItem(found.front());
    }

    QTemporaryDir work;
};

TEST_F(ImportTest, TheTickedCategoriesAreImportedApartFromTheBlackListAndTheFilterFollows)
{
    data.executeSql(QStringLiteral("INSERT INTO liste (URL) VALUES ('poker.example')"));
    FilterSession& s = session();
    ImportDialog dialog(services());
    EXPECT_EQ(list(dialog, "imported")->count(), 0);
    EXPECT_FALSE(button(dialog, "removeButton")->isEnabled());
    ASSERT_TRUE(chooseSource(dialog, smallArchive()));
    EXPECT_EQ(texts(*list(dialog, "categories")),
              (QStringList{QStringLiteral("adult (2)"), QStringLiteral("gambling (3)")}));

    // Nothing ticked: nothing to do, and the parent is told.
    button(dialog, "importButton")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(busy(dialog));

    importTicked(dialog, {QStringLiteral("adult"), QStringLiteral("gambling")});
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("5 entries imported."));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Black List"));
    EXPECT_EQ(texts(*list(dialog, "imported")),
              (QStringList{QStringLiteral("adult (2)"), QStringLiteral("gambling (3)")}));
    EXPECT_TRUE(button(dialog, "removeButton")->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("liste")), QStringList{QStringLiteral("poker.example")});

    // Written through a connection of its own, the import reaches the filter at the next tick.
    const QString warning = QUrl::fromLocalFile(data.folder().warningPage()).toString();
    browser.open(QStringLiteral("w"), pageAt(QStringLiteral("https://www.casino.example/")));
    s.scanOnce();
    EXPECT_TRUE(desktopLog.contains(QStringLiteral("navigate w ") + warning))
        << desktopLog.join(u'|').toStdString();
}

TEST_F(ImportTest, InAnAccountTheServiceManagesTheServiceImportsAndRemovesWithTheCode)
{
    QStringList calls;
    FakeRulesService service(data.folder(), calls);
    ASSERT_TRUE(service.checkCode(QStringLiteral("parent")));
    SystemServices managed = services();
    managed.ground.rulesService = &service;
    ImportDialog dialog(managed);
    ASSERT_TRUE(chooseSource(dialog, smallArchive()));
    importTicked(dialog, {QStringLiteral("adult")});
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("2 entries imported."));
    EXPECT_EQ(texts(*list(dialog, "imported")), QStringList{QStringLiteral("adult (2)")});

    select(dialog, QStringLiteral("adult (2)"));
    dialogs.setNextAnswer(Dialogs::Answer::Ok);
    button(dialog, "removeButton")->click();
    EXPECT_TRUE(ended(dialog));
    EXPECT_EQ(list(dialog, "imported")->count(), 0);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("check parent"), QStringLiteral("import lists.tar.gz adult"),
                                  QStringLiteral("remove category adult")}));

    // The service is handed a file: a folder of lists is refused before anything is asked.
    const QTemporaryDir folder;
    writeListFiles(folder.path(), {{"games/domains", "games.example\n"}});
    ASSERT_TRUE(chooseSource(dialog, folder.path()));
    importTicked(dialog, {QStringLiteral("games")});
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("not from a folder")))
        << qPrintable(dialogs.lastText());
    EXPECT_EQ(calls.size(), 3);
}

TEST_F(ImportTest, ACategoryIsRemovedOnceConfirmedAndReplacedWhenImportedAgain)
{
    ImportDialog dialog(services());
    ASSERT_TRUE(chooseSource(dialog, smallArchive()));
    importTicked(dialog, {QStringLiteral("adult"), QStringLiteral("gambling")});

    select(dialog, QStringLiteral("gambling (3)"));
    dialogs.setNextAnswer(Answer::Cancel);
    button(dialog, "removeButton")->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Remove the category gambling and its 3 entries ?"));
    EXPECT_EQ(dialogs.shown().last().buttons, Buttons::OkCancel);
    EXPECT_FALSE(busy(dialog));
    EXPECT_EQ(texts(*list(dialog, "imported")),
              (QStringList{QStringLiteral("adult (2)"), QStringLiteral("gambling (3)")}));

    select(dialog, QStringLiteral("gambling (3)"));
    button(dialog, "removeButton")->click();
    ASSERT_TRUE(ended(dialog));
    EXPECT_EQ(texts(*list(dialog, "imported")), QStringList{QStringLiteral("adult (2)")});

    ASSERT_TRUE(chooseSource(
        dialog, archive(QStringLiteral("again.tar.gz"), {{"adult/domains", "new-adult.example\n"},
                                                         {"gambling/domains", "casino.example\n"}})));
    importTicked(dialog, {QStringLiteral("adult")});
    EXPECT_EQ(texts(*list(dialog, "imported")), QStringList{QStringLiteral("adult (1)")});
}

TEST_F(ImportTest, CancelInTheProgressWindowLeavesTheCategoriesAsTheyWere)
{
    ImportDialog dialog(services());
    ASSERT_TRUE(chooseSource(dialog, smallArchive()));
    importTicked(dialog, {QStringLiteral("adult")});

    // Another program holds the file: the job waits, and the parent cancels meanwhile.
    auto other = SqliteConnection::open(data.folder().sitesDatabase(), SqliteConnection::Mode::OpenExisting);
    ASSERT_TRUE(other.value()->execute(QStringLiteral("BEGIN IMMEDIATE")).ok());
    QListWidget* categories = list(dialog, "categories");
    for (int row = 0; row < categories->count(); ++row)
        categories->item(row)->setCheckState(Qt::Checked);
    button(dialog, "importButton")->click();
    ASSERT_TRUE(busy(dialog));
    auto* progress = dialog.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(other.value()->execute(QStringLiteral("COMMIT")).ok());
    ASSERT_TRUE(ended(dialog));
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("The import is cancelled: the categories are as they were."));
    EXPECT_EQ(texts(*list(dialog, "imported")), QStringList{QStringLiteral("adult (2)")});
}

TEST_F(ImportTest, ListsThatCannotBeReadAreReportedAndTheButtonOpensTheDialog)
{
    ImportDialog dialog(services());
    EXPECT_FALSE(chooseSource(dialog, work.filePath(QStringLiteral("missing.tar.gz"))));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().icon, Icon::Critical);
    EXPECT_FALSE(button(dialog, "importButton")->isEnabled());

    open<Form4>();
    bool importAsked = false;
    onNextModal([&](QWidget* modal) {
        importAsked = qobject_cast<ImportDialog*>(modal) != nullptr;
        modal->close();
    });
    button("importButton")->click();
    EXPECT_TRUE(importAsked);
}

class FavouritesEditorTest : public ListEditorFixture {};

TEST_F(FavouritesEditorTest, OkOpensTheAddressInANewBrowserWindowAtEachClick)
{
    fill(QStringLiteral("Favoris"), {QStringLiteral("http://kids.example/")});
    open<Form14>();
    clickRow(grid(), 0);
    button("Command3")->click();
    button("Command3")->click();
    EXPECT_EQ(desktopLog, (QStringList{QStringLiteral("open http://kids.example/"),
                                       QStringLiteral("open http://kids.example/")}));

    type(QStringLiteral("  http://other.example/  "));
    button("Command3")->click();
    EXPECT_EQ(desktopLog.last(), QStringLiteral("open http://other.example/"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

class EditorOpeningTest : public GuiFixture {};

TEST_F(EditorOpeningTest, Form2AndTheMenuOpenOneEditorOfEachWithoutBlockingTheRest)
{
    auto main = loadedMainWindow();
    named<QAction>(*main, "m_favoris")->trigger();
    named<QAction>(*main, "m_favoris")->trigger();
    ASSERT_NE(main->findChild<Form14*>(), nullptr);
    EXPECT_EQ(main->findChildren<Form14*>().size(), 1);
    EXPECT_TRUE(main->findChild<Form14*>()->isVisible());
    EXPECT_FALSE(main->findChild<Form14*>()->isModal());

    Form2& lock = openLockDialog(*main);
    pressWithCode(lock, "Command4", QString::fromLatin1(kCode));
    ASSERT_TRUE(named<QPushButton>(lock, "Command2")->isEnabled());
    named<QPushButton>(lock, "Command2")->click();
    named<QPushButton>(lock, "Command2")->click();
    named<QPushButton>(lock, "Command5")->click();
    ASSERT_NE(main->findChild<Form4*>(), nullptr);
    ASSERT_NE(main->findChild<Form13*>(), nullptr);
    EXPECT_EQ(main->findChildren<Form4*>().size(), 1);
    EXPECT_EQ(main->findChildren<Form13*>().size(), 1);
    EXPECT_TRUE(main->findChild<Form4*>()->isVisible());
    EXPECT_TRUE(main->findChild<Form13*>()->isVisible());

    // The editors outlive the dialog that opened them; a closed one opens afresh.
    lock.close();
    main->findChild<Form4*>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->findChild<Form4*>(), nullptr);
    EXPECT_NE(main->findChild<Form13*>(), nullptr);
    named<QPushButton>(openLockDialog(*main), "Command2")->click();
    EXPECT_NE(main->findChild<Form4*>(), nullptr);
}

} // namespace
