// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the manual from the running windows on a real X desktop, so that they stay
// true as the windows change. Run it through scripts/screenshots, which gives it a desktop.
//
// usage: tolvane_screenshots OUTPUT_FOLDER [NAME...]   (no NAME: every picture)

#include "core/clock.h"
#include "fake_browser.h"
#include "fake_desktop.h"
#include "fake_media_player.h"
#include "filter/secret_code.h"
#include "gui/choose_code_dialog.h"
#include "gui/editors/black_list_window.h"
#include "gui/editors/white_list_window.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/planning_window.h"
#include "gui/settings_lock_window.h"
#include "named_child.h"
#include "scripted_dialogs.h"
#include "session/filter_session.h"
#include "temp_data_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

const QString kCode = QStringLiteral("Maison42");

// A parent's Sentrel some days in: a few sites in each list, a plan, a prohibited game, pages
// open in the browser. Everything outside the windows is fake, so nothing on the desktop is
// watched or closed while the pictures are taken.
class Scene {
public:
    Scene()
    {
        if (!writeSecretCode(data.folder().secretCodeFile(), SecretCode::fromCode(kCode)).ok())
            throw std::runtime_error("cannot store the secret code");
        for (const char* address : {"casino-royale.example", "www.adult-pictures.example", "gambling.example",
                                    "www.chat-rooms.example", "proxy-unblock.example"})
            data.executeSql(
                QStringLiteral("INSERT INTO liste (URL) VALUES ('%1')").arg(QLatin1String(address)));
        for (const char* address : {"www.wikipedia.org", "www.bbc.co.uk", "www.khanacademy.org"})
            data.executeSql(
                QStringLiteral("INSERT INTO blanche (URL) VALUES ('%1')").arg(QLatin1String(address)));
        for (const char* address :
             {"https://www.wikipedia.org/", "https://www.bbc.co.uk/bitesize", "https://scratch.mit.edu/"})
            data.executeSql(
                QStringLiteral("INSERT INTO Favoris (URL) VALUES ('%1')").arg(QLatin1String(address)));
        data.writeFile(QStringLiteral("programme.don"), "Solitaire\r\nMinesweeper\r\n");
        for (const char* address : {"https://www.wikipedia.org/", "https://www.bbc.co.uk/bitesize"}) {
            FakePage page;
            page.address = QString::fromLatin1(address);
            browser.open(QString::fromLatin1(address), page);
        }

        const SessionGround ground{data.folder(), browser, desktop, beeper};
        session = std::make_unique<FilterSession>(data.openSites(), ground);
        // The players stay silent: a picture needs no sound, and the desktop may have no sound server.
        const MediaPlayerMaker silentPlayer = [](QObject*) { return std::make_unique<FakeMediaPlayer>(); };
        main = std::make_unique<Form1>(*session,
                                       SystemServices{ground, dialogs, clock, [](int) {}, silentPlayer});
        if (!main->Form_Load())
            throw std::runtime_error("the main window did not load");
        // Written once the running filter has taken the delivered plan, which allows the pages of
        // the history at almost any hour; the planning grid reads the file when it opens.
        data.writeFile(QStringLiteral("plan.don"),
                       "2-16:00:00 - 20:00:00;3-16:00:00 - 20:00:00;4-13:00:00 - 20:00:00;"
                       "5-16:00:00 - 20:00:00;6-16:00:00 - 21:00:00;7-10:00:00 - 21:00:00;"
                       "1-10:00:00 - 19:00:00;\r\n");
    }

    void unlock() { session->settingsLock().unlock(kCode, clock.now()); }

    void click(const char* button) { named<QPushButton>(*main, button)->click(); }
    void choose(const char* item) { named<QAction>(*main, item)->trigger(); }
    template <typename Window> Window& shown() { return *main->findChild<Window*>(); }

    // Opens what the secret-code dialog's `button` opens, as a parent does once it is unlocked,
    // and puts the dialog away: the window it opened outlives it.
    void throughTheLock(const char* button)
    {
        unlock();
        click("Command2");
        Form2& lock = shown<Form2>();
        named<QPushButton>(lock, button)->click();
        lock.close();
    }

    TempDataFolder data;
    QStringList log;
    FakeBrowser browser{log};
    FakeBeeper beeper{log};
    FakeDesktop desktop;
    ScriptedDialogs dialogs;
    SystemClock clock;
    std::unique_ptr<FilterSession> session;
    std::unique_ptr<Form1> main;
};

struct Picture {
    const char* name;
    // Opens the window to take, as a parent would: the first top-level window it shows is taken.
    std::function<void(Scene&)> open;
};

// One line a picture, saved as NAME.png.
const Picture kPictures[] = {
    {"main-window", [](Scene& s) { s.main->comeForward(); }},
    // The menu a right click on the tray icon opens.
    {"tray-menu", [](Scene& s) { named<QMenu>(*s.main, "menu_sentrel")->popup(QPoint(40, 40)); }},
    {"choose-code", [](Scene& s) { (new ChooseCodeDialog(s.dialogs, s.main.get()))->show(); }},
    {"secret-code", [](Scene& s) { s.click("Command2"); }},
    {"settings-unlocked",
     [](Scene& s) {
         s.unlock();
         s.click("Command2");
     }},
    {"black-list",
     [](Scene& s) {
         s.throughTheLock("Command2");
         named<QPushButton>(s.shown<Form4>(), "Command2")->click();
     }},
    {"white-list",
     [](Scene& s) {
         s.throughTheLock("Command5");
         named<QPushButton>(s.shown<Form13>(), "Command2")->click();
     }},
    {"favourites", [](Scene& s) { s.choose("m_favoris"); }},
    {"prohibited-programs", [](Scene& s) { s.throughTheLock("Command3"); }},
    {"planning",
     [](Scene& s) {
         s.unlock();
         s.choose("m_plan");
         named<QPushButton>(s.shown<Form9>(), "Command3")->click();
     }},
    {"about", [](Scene& s) { s.choose("m_contact"); }},
    {"help", [](Scene& s) { s.choose("m_aide"); }},
    // The manual outlives the help window that opened it.
    {"manual",
     [](Scene& s) {
         s.choose("m_aide");
         named<QPushButton>(s.shown<Form12>(), "Command1")->click();
         s.shown<Form12>().close();
     }},
    {"mp3-player", [](Scene& s) { s.click("Command1"); }},
    {"movie-player", [](Scene& s) { s.click("Command3"); }},
};

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown.insert(window);
    }
    return shown;
}

// Puts away what a picture opened, so that the next one starts from the same desktop. The main
// window only hides: every other window is its child.
void putAway(Scene& scene, const QSet<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        if (window == scene.main.get())
            window->hide();
        else
            window->close();
    }
    QTest::qWait(200);
}

bool take(Scene& scene, const Picture& picture, const QString& folder)
{
    QTextStream err(stderr);
    const QSet<QWidget*> before = shownWindows();
    picture.open(scene);
    QWidget* window = nullptr;
    const bool cameUp = QTest::qWaitFor(
        [&] {
            for (QWidget* shown : shownWindows() - before) {
                // The tray icon's own small window comes up whenever the panel takes the icon: it is
                // the picture of no window.
                if (!shown->isWindow() || !shown->windowHandle() || !shown->windowHandle()->isExposed() ||
                    shown->inherits("QSystemTrayIconSys"))
                    continue;
                window = shown;
                return true;
            }
            return false;
        },
        5000);
    if (!cameUp || window == nullptr) {
        err << "screenshots: " << picture.name << ": no window came up\n";
        putAway(scene, shownWindows() - before);
        return false;
    }
    // Long enough for a listing to fill its grid and the main window's timers to show the time.
    QTest::qWait(1200);
    window->activateWindow();
    QTest::qWait(100);
    const QString file = folder + QLatin1Char('/') + QLatin1String(picture.name) + QStringLiteral(".png");
    const bool saved = window->grab().save(file);
    if (!saved)
        err << "screenshots: cannot write " << file << '\n';
    putAway(scene, shownWindows() - before);
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sentrel"));
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        QTextStream(stderr) << "usage: tolvane_screenshots OUTPUT_FOLDER [NAME...]\n";
        return 2;
    }
    const QString folder = arguments.takeFirst();
    if (!QDir().mkpath(folder)) {
        QTextStream(stderr) << "screenshots: cannot create " << folder << '\n';
        return 1;
    }

    QStringList unknown = arguments;
    for (const Picture& picture : kPictures)
        unknown.removeAll(QLatin1String(picture.name));
    if (!unknown.isEmpty()) {
        QTextStream(stderr) << "screenshots: no picture named " << unknown.join(QStringLiteral(", ")) << '\n';
        return 2;
    }

    Scene scene;
    bool allTaken = true;
    for (const Picture& picture : kPictures) {
        if (!arguments.isEmpty() && !arguments.contains(QLatin1String(picture.name)))
            continue;
        const bool taken = take(scene, picture, folder);
        if (taken)
            QTextStream(stdout) << picture.name << ".png\n";
        allTaken = allTaken && taken;
    }
    return allTaken ? 0 : 1;
}
