// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/about_window.h"
#include "gui/help_browser.h"
#include "gui/help_window.h"
#include "gui/maker_site.h"
#include "gui_fixture.h"
#include "qt_printers.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

#include <functional>

namespace {

using AboutWindowTest = GuiFixture;
using HelpWindowTest = GuiFixture;

QString delivered(const QString& name)
{
    return QStringLiteral(TOLVANE_SOURCE_DATA_DIR "/aide/") + name;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What the manual window shows.
QTextBrowser* pagesOf(const QWidget& manual)
{
    return named<QTextBrowser>(manual, "pages");
}

// How far the window sits from the middle of its screen; CenterForm rounds to a pixel.
QPoint offCentre(const QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    const QPoint centred = screen.topLeft() + QPoint((screen.width() - window.width()) / 2,
                                                     (screen.height() - window.height()) / 2);
    return window.pos() - centred;
}

TEST_F(AboutWindowTest, ContactUsShowsOneAboutWindowWithItsTexts)
{
    const auto main = loadedMainWindow();
    named<QAction>(*main, "m_contact")->trigger();
    named<QAction>(*main, "m_contact")->trigger();
    ASSERT_NE(main->findChild<Form5*>(), nullptr);
    EXPECT_EQ(main->findChildren<Form5*>().size(), 1);
    const Form5& about = *main->findChild<Form5*>();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.isModal());

    EXPECT_EQ(about.windowTitle(), QStringLiteral("About us"));
    EXPECT_EQ(named<QLabel>(about, "lblTitle")->text(), QStringLiteral("Sentrel"));
    EXPECT_EQ(named<QLabel>(about, "lblDescription")->text(), QStringLiteral("This software allows you :"));
    const char* const abilities[] = {
        "* Filtering the critical web site (site of sex and porno...)",
        "* Planning of connection",
        "* Killing the Popups Windows",
        "* Reader MP3",
        "* Reader movies",
        "* Disable programs and setting...",
    };
    for (std::size_t i = 0; i < std::size(abilities); ++i)
        EXPECT_EQ(named<QLabel>(about, "Label2", i)->text(), QString::fromLatin1(abilities[i]));
    EXPECT_EQ(named<QPushButton>(about, "cmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(named<QLabel>(about, "Label1", 0)->text(), QStringLiteral("Phones :"));
    const QString site = named<QLabel>(about, "Label1", 4)->text();
    EXPECT_TRUE(site.endsWith(makerSite())) << site.toStdString();
    for (std::size_t line = 0; line < 5; ++line)
        EXPECT_FALSE(named<QLabel>(about, "Label1", line)->text().trimmed().isEmpty()) << line;
    EXPECT_FALSE(named<QLabel>(about, "Picture1")->pixmap().isNull());
    EXPECT_FALSE(named<QLabel>(about, "Picture4")->pixmap().isNull());
}

TEST_F(AboutWindowTest, OkUnloadsItAndTheNextOpeningIsCentredAgain)
{
    const auto main = loadedMainWindow();
    named<QAction>(*main, "m_contact")->trigger();
    ASSERT_NE(main->findChild<Form5*>(), nullptr);
    EXPECT_LE(offCentre(*main->findChild<Form5*>()).manhattanLength(), 2)
        << offCentre(*main->findChild<Form5*>()).x();

    // Moved by the parent, then unloaded: the next one starts afresh in the middle.
    main->findChild<Form5*>()->move(0, 0);
    named<QPushButton>(*main->findChild<Form5*>(), "cmdOK")->click();
    settle();
    EXPECT_EQ(main->findChild<Form5*>(), nullptr);
    EXPECT_TRUE(main->findChildren<Form5*>().isEmpty());

    named<QAction>(*main, "m_contact")->trigger();
    ASSERT_NE(main->findChild<Form5*>(), nullptr);
    EXPECT_TRUE(main->findChild<Form5*>()->isVisible());
    EXPECT_LE(offCentre(*main->findChild<Form5*>()).manhattanLength(), 2);
}

TEST_F(HelpWindowTest, TheMenuAndTheButtonShowOneHelpWindow)
{
    const auto main = loadedMainWindow();
    named<QAction>(*main, "m_aide")->trigger();
    ASSERT_NE(main->findChild<Form12*>(), nullptr);
    Form12* help = main->findChild<Form12*>();
    named<QPushButton>(*main, "Command5")->click();
    named<QAction>(*main, "m_aide")->trigger();
    EXPECT_EQ(main->findChild<Form12*>(), help);
    EXPECT_EQ(main->findChildren<Form12*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(named<QPushButton>(*help, "Command1")->text(), QStringLiteral("&Show help"));
    EXPECT_FALSE(named<QPushButton>(*help, "Command1")->icon().isNull());
    // Opening the help window is not opening the manual.
    EXPECT_EQ(main->findChild<HelpBrowser*>(), nullptr);
}

TEST_F(HelpWindowTest, EachWayToTheManualShowsItsMainTopicAndTheHelpWindowStays)
{
    // The data folder is made from the delivered content: the manual comes with its pictures.
    ASSERT_TRUE(QFileInfo(data.folder().path() + QStringLiteral("/aide/index.html")).isFile());
    ASSERT_TRUE(QFileInfo(data.folder().path() + QStringLiteral("/aide/images/main-window.png")).isFile());

    const std::pair<const char*, std::function<void(Form1&)>> ways[] = {
        {"Show help",
         [](Form1& main) { named<QPushButton>(*main.findChild<Form12*>(), "Command1")->click(); }},
        {"F1 on the button",
         [](Form1& main) {
             QTest::keyClick(named<QPushButton>(*main.findChild<Form12*>(), "Command1"), Qt::Key_F1);
         }},
        {"F1 on the window", [](Form1& main) { QTest::keyClick(main.findChild<Form12*>(), Qt::Key_F1); }},
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        const auto main = loadedMainWindow();
        named<QPushButton>(*main, "Command5")->click();
        ASSERT_NE(main->findChild<Form12*>(), nullptr);
        open(*main);
        ASSERT_NE(main->findChild<HelpBrowser*>(), nullptr);
        const HelpBrowser& manual = *main->findChild<HelpBrowser*>();
        EXPECT_TRUE(manual.isVisible());
        EXPECT_EQ(manual.windowTitle(), QStringLiteral("Sentrel help"));
        EXPECT_EQ(pagesOf(manual)->source(),
                  QUrl::fromLocalFile(data.folder().path() + QStringLiteral("/aide/index.html")));
        EXPECT_EQ(pagesOf(manual)->documentTitle(), QStringLiteral("Sentrel help"));
        EXPECT_TRUE(main->findChild<Form12*>()->isVisible());
        EXPECT_NE(main->findChild<HelpBrowser*>()->parent(), main->findChild<Form12*>())
            << "closing the help window would close the manual";
    }
}

TEST_F(HelpWindowTest, OpeningTheManualAgainBringsTheOneWindowBackToItsMainTopic)
{
    const auto main = loadedMainWindow();
    named<QPushButton>(*main, "Command5")->click();
    named<QPushButton>(*main->findChild<Form12*>(), "Command1")->click();
    HelpBrowser* manual = main->findChild<HelpBrowser*>();
    ASSERT_NE(manual, nullptr);
    QTextBrowser* pages = pagesOf(*manual);
    const QUrl index = pages->source();

    emit pages->anchorClicked(QUrl(QStringLiteral("lists.html#black")));
    EXPECT_EQ(pages->source().fileName(), QStringLiteral("lists.html"));
    EXPECT_EQ(pages->source().fragment(), QStringLiteral("black"));
    manual->close();

    named<QPushButton>(*main->findChild<Form12*>(), "Command1")->click();
    EXPECT_EQ(main->findChild<HelpBrowser*>(), manual);
    EXPECT_EQ(main->findChildren<HelpBrowser*>().size(), 1);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(pages->source(), index);
}

TEST_F(HelpWindowTest, ALinkOutOfTheManualIsShownAndNeverOpened)
{
    const auto main = loadedMainWindow();
    named<QPushButton>(*main, "Command5")->click();
    named<QPushButton>(*main->findChild<Form12*>(), "Command1")->click();
    HelpBrowser& manual = *main->findChild<HelpBrowser*>();
    QTextBrowser* pages = pagesOf(manual);
    const QLabel* linkNote = named<QLabel>(manual, "linkNote");
    const QUrl index = pages->source();

    const char* const outside[] = {"https://www.sentrel.example/", "mailto:contact@sentrel.example",
                                   "file:///etc/passwd", "../tolvane.conf"};
    for (const char* link : outside) {
        SCOPED_TRACE(link);
        emit pages->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(pages->source(), index);
        EXPECT_FALSE(linkNote->isHidden());
        EXPECT_TRUE(linkNote->text().contains(QString::fromLatin1(link))) << linkNote->text().toStdString();
    }
    EXPECT_TRUE(desktopLog.filter(QStringLiteral("open")).isEmpty())
        << desktopLog.join(QLatin1Char(',')).toStdString();

    // A page of the manual hides the note again.
    emit pages->anchorClicked(QUrl(QStringLiteral("time.html")));
    EXPECT_TRUE(linkNote->isHidden());
}

TEST_F(HelpWindowTest, AManualThatCannotBeReadIsSaidInTheManualWindowAndTheHelpWindowStays)
{
    const struct {
        const char* name;
        std::function<void(const QString& manualFolder)> spoil;
    } cases[] = {
        {"no manual folder", [](const QString& folder) { ASSERT_TRUE(QDir(folder).removeRecursively()); }},
        {"no main topic",
         [](const QString& folder) { ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/index.html"))); }},
        {"a folder in its place",
         [](const QString& folder) {
             ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/index.html")));
             ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("index.html")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder spoiled;
        const QString folder = spoiled.folder().path() + QStringLiteral("/aide");
        c.spoil(folder);
        storeSecretCode();
        ASSERT_TRUE(QFile::copy(data.folder().secretCodeFile(), spoiled.folder().secretCodeFile()));
        SystemServices spoiledServices = services();
        // Without the program's own copy to fall back on.
        spoiledServices.ground.folder = DataFolder(spoiled.folder().path());
        FilterSession session(spoiled.openSites(), spoiledServices.ground);
        Form1 main(session, spoiledServices);
        ASSERT_TRUE(main.Form_Load());

        named<QPushButton>(main, "Command5")->click();
        named<QPushButton>(*main.findChild<Form12*>(), "Command1")->click();
        ASSERT_NE(main.findChild<HelpBrowser*>(), nullptr);
        const QString shown = pagesOf(*main.findChild<HelpBrowser*>())->toPlainText();
        EXPECT_TRUE(shown.contains(folder + QStringLiteral("/index.html"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("missing or cannot be read"))) << shown.toStdString();
        EXPECT_TRUE(main.findChild<HelpBrowser*>()->isVisible());
        EXPECT_TRUE(main.findChild<Form12*>()->isVisible());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST_F(HelpWindowTest, ADataFolderWithoutManualShowsTheOneDeliveredWithTheProgram)
{
    TempDataFolder older;
    ASSERT_TRUE(QDir(older.folder().path() + QStringLiteral("/aide")).removeRecursively());
    storeSecretCode();
    ASSERT_TRUE(QFile::copy(data.folder().secretCodeFile(), older.folder().secretCodeFile()));
    SystemServices olderServices = services();
    olderServices.ground.folder = older.folder();
    FilterSession session(older.openSites(), olderServices.ground);
    Form1 main(session, olderServices);
    ASSERT_TRUE(main.Form_Load());

    named<QPushButton>(main, "Command5")->click();
    named<QPushButton>(*main.findChild<Form12*>(), "Command1")->click();
    const HelpBrowser* manual = main.findChild<HelpBrowser*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(pagesOf(*manual)->source(), QUrl::fromLocalFile(delivered(QStringLiteral("index.html"))));
    EXPECT_EQ(pagesOf(*manual)->documentTitle(), QStringLiteral("Sentrel help"));
}

// The manual as delivered: every page it links to, every anchor and every picture is there.
class DeliveredManualTest : public testing::Test {
protected:
    static QStringList pages()
    {
        QStringList found;
        QDirIterator it(delivered(QString()), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    }

    static QString text(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    static QStringList attributes(const QString& html, const QString& name)
    {
        QStringList values;
        const QRegularExpression attribute(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(name),
                                           QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpressionMatch& match : attribute.globalMatch(html))
            values << match.captured(1);
        return values;
    }
};

TEST_F(DeliveredManualTest, EveryLinkLeadsToAPageAndAPlaceOfTheManual)
{
    const QStringList all = pages();
    ASSERT_TRUE(all.contains(delivered(QStringLiteral("index.html"))));
    int links = 0;
    for (const QString& page : all) {
        const QUrl base = QUrl::fromLocalFile(page);
        for (const QString& href : attributes(text(page), QStringLiteral("href"))) {
            SCOPED_TRACE((QFileInfo(page).fileName() + QStringLiteral(" -> ") + href).toStdString());
            ++links;
            const QUrl target = base.resolved(QUrl(href));
            ASSERT_TRUE(target.isLocalFile()) << "the manual never opens an outside address";
            const QString file = QDir::cleanPath(target.toLocalFile());
            EXPECT_TRUE(file.startsWith(delivered(QString())));
            ASSERT_TRUE(QFileInfo(file).isFile());
            if (target.hasFragment()) {
                const QString anchored = text(file);
                EXPECT_TRUE(attributes(anchored, QStringLiteral("name")).contains(target.fragment()) ||
                            attributes(anchored, QStringLiteral("id")).contains(target.fragment()));
            }
        }
    }
    EXPECT_GT(links, 0);
}

// The manual tells of the browser Sentrel starts as it is now, of the service and of the parents'
// console, from every page.
TEST_F(DeliveredManualTest, TheManualTellsOfTheBrowserSentrelStartsOfTheServiceAndOfTheConsole)
{
    const QString browser = text(delivered(QStringLiteral("browser.html")));
    for (const char* gone : {"9222", "devtools_port", "port on which"})
        EXPECT_FALSE(browser.contains(QString::fromUtf8(gone))) << gone;
    for (const char* told :
         {"tolvane-browser", "opens no port", "/etc/chromium/policies/managed/sentrel.json",
          "every account of the computer", "chrome://policy"})
        EXPECT_TRUE(browser.contains(QString::fromUtf8(told))) << told;
    const QString service = text(delivered(QStringLiteral("service.html")));
    for (const char* told :
         {"sentrelctl manage", "sentrelctl code", "sentrelctl status", "sentrelctl unmanage",
          "sentrelctl limit", "sentrelctl grant", "Ask for more time...", "/var/lib/sentrel/"})
        EXPECT_TRUE(service.contains(QString::fromUtf8(told))) << told;
    const QString console = text(delivered(QStringLiteral("parents.html")));
    for (const char* told : {"Sentrel for parents", "Protect", "Save the plan", "Grant 15 minutes",
                             "the whole site and its subdomains", "every account of the computer",
                             "Export to CSV...", "sentrelctl central invite"})
        EXPECT_TRUE(console.contains(QString::fromUtf8(told))) << told;
    for (const QString& page : pages()) {
        SCOPED_TRACE(QFileInfo(page).fileName().toStdString());
        const QStringList links = attributes(text(page), QStringLiteral("href"));
        EXPECT_TRUE(links.contains(QStringLiteral("service.html")));
        EXPECT_TRUE(links.contains(QStringLiteral("parents.html")));
    }
}

TEST_F(DeliveredManualTest, EveryPictureOfEveryPageIsThereAsTheManualWindowLoadsIt)
{
    HelpBrowser manual(delivered(QString()));
    QTextBrowser* browser = pagesOf(manual);
    int pictures = 0;
    for (const QString& page : pages()) {
        SCOPED_TRACE(QFileInfo(page).fileName().toStdString());
        browser->setSource(QUrl::fromLocalFile(page));
        ASSERT_EQ(browser->source(), QUrl::fromLocalFile(page));
        const int before = pictures;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                ++pictures;
                const QString name = format.toImageFormat().name();
                const QVariant bytes = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
                QImage image;
                EXPECT_TRUE(image.loadFromData(bytes.toByteArray())) << name.toStdString();
            }
        }
        // The regular expression and the document agree on how many pictures the page shows.
        EXPECT_EQ(pictures - before, attributes(text(page), QStringLiteral("src")).size());
    }
    EXPECT_GT(pictures, 0);
}

} // namespace
