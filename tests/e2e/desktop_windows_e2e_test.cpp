// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"
#include "platform/x11/x11_desktop_windows.h"
#include "qt_printers.h"

#include <QByteArray>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

constexpr int kSettleMs = 5000;

struct Property {
    const char* name;
    const char* type;
    QByteArray value;
};

// Another client of the test desktop, standing in for the programs whose windows are looked at:
// it makes windows with exactly the title properties a case needs and moves the focus itself.
class TestClient {
public:
    TestClient()
        : m_connection(xcb_connect(nullptr, &m_screen))
    {
    }
    ~TestClient()
    {
        for (xcb_window_t window : m_windows)
            xcb_destroy_window(m_connection, window);
        xcb_disconnect(m_connection);
    }
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    xcb_atom_t atom(const char* name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_window_t root()
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screen; ++i)
            xcb_screen_next(&screens);
        return screens.data->root;
    }

    // Unmapped, so that the window manager does not know of it until it is shown.
    xcb_window_t createWindow(const std::vector<Property>& properties)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, root(), 100, 100, 320, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const Property& property : properties)
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(property.name),
                                atom(property.type), 8, property.value.size(), property.value.constData());
        m_windows.push_back(window);
        sync();
        return window;
    }

    void setProperty(xcb_window_t window, const Property& property)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(property.name),
                            atom(property.type), 8, property.value.size(), property.value.constData());
        sync();
    }

    void show(xcb_window_t window)
    {
        xcb_map_window(m_connection, window);
        sync();
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        std::erase(m_windows, window);
        sync();
    }

    bool exists(xcb_window_t window)
    {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window),
                                            nullptr),
            &std::free);
        return reply != nullptr;
    }

    // The root window's _NET_ACTIVE_WINDOW as the window manager keeps it; empty when it is missing.
    std::optional<xcb_window_t> activeWindow()
    {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
                nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
            return std::nullopt;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // Asks the window manager as a pager would, which it obeys without second thoughts about focus
    // stealing, and asks again until it has done so: a window just mapped may not be managed yet.
    bool activate(xcb_window_t window)
    {
        return desktop::waitFor(
            [&] {
                if (activeWindow() == window)
                    return true;
                xcb_client_message_event_t message{};
                message.response_type = XCB_CLIENT_MESSAGE;
                message.format = 32;
                message.window = window;
                message.type = atom("_NET_ACTIVE_WINDOW");
                message.data.data32[0] = 2;
                message.data.data32[1] = XCB_CURRENT_TIME;
                xcb_send_event(m_connection, 0, root(),
                               XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                               reinterpret_cast<const char*>(&message));
                sync();
                return false;
            },
            kSettleMs);
    }

    // Writes the root property behind the window manager's back, for the states it never leaves
    // on its own; it rewrites it at the next change of focus.
    void setActiveWindowProperty(std::optional<xcb_window_t> window)
    {
        if (window)
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, root(), atom("_NET_ACTIVE_WINDOW"),
                                XCB_ATOM_WINDOW, 32, 1, &*window);
        else
            xcb_delete_property(m_connection, root(), atom("_NET_ACTIVE_WINDOW"));
        sync();
    }

    // Once this returns the server has carried out every request sent before, so another
    // connection sees their effect.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

private:
    int m_screen = 0;
    xcb_connection_t* m_connection;
    std::vector<xcb_window_t> m_windows;
};

class DesktopWindowsE2E : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(client.connected()) << "no X display in DISPLAY"; }

    // A window with these properties, shown and in the foreground.
    xcb_window_t activeWindowWith(const std::vector<Property>& properties)
    {
        const xcb_window_t window = client.createWindow(properties);
        client.show(window);
        EXPECT_TRUE(client.activate(window)) << "openbox never made the new window active";
        return window;
    }

    TestClient client;
    X11DesktopWindows windows;
};

struct TitleCase {
    const char* label;
    std::vector<Property> properties;
    std::optional<QString> title;
    friend void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.label; }
};

class ForegroundTitleE2E : public DesktopWindowsE2E, public testing::WithParamInterface<TitleCase> {};

TEST_P(ForegroundTitleE2E, ReadsTheTitleOfTheActiveWindow)
{
    const TitleCase& c = GetParam();
    activeWindowWith(c.properties);
    EXPECT_EQ(windows.GetForegroundTitle(), c.title);
}

const QString kAccented = QStringLiteral("Jeu éducatif – niveau 2");

INSTANTIATE_TEST_SUITE_P(
    Cases, ForegroundTitleE2E,
    testing::Values(
        TitleCase{"ascii",
                  {{"_NET_WM_NAME", "UTF8_STRING", "Minecraft Launcher"},
                   {"WM_NAME", "STRING", "Minecraft Launcher"}},
                  QStringLiteral("Minecraft Launcher")},
        // WM_NAME cannot hold the dash, so programs put a poorer title there; the full one wins.
        TitleCase{"utf8_accents_preferred_over_wm_name",
                  {{"_NET_WM_NAME", "UTF8_STRING", kAccented.toUtf8()},
                   {"WM_NAME", "STRING", QStringLiteral("Jeu éducatif - niveau 2").toLatin1()}},
                  kAccented},
        TitleCase{"net_name_under_another_type_still_utf8",
                  {{"_NET_WM_NAME", "STRING", kAccented.toUtf8()}},
                  kAccented},
        TitleCase{"wm_name_only_latin1",
                  {{"WM_NAME", "STRING", QStringLiteral("Café crème à volonté").toLatin1()}},
                  QStringLiteral("Café crème à volonté")},
        TitleCase{"wm_name_only_utf8", {{"WM_NAME", "UTF8_STRING", kAccented.toUtf8()}}, kAccented},
        TitleCase{"wm_name_only_compound_text_ascii",
                  {{"WM_NAME", "COMPOUND_TEXT", "Paint"}},
                  QStringLiteral("Paint")},
        TitleCase{"empty_net_name_falls_back_to_wm_name",
                  {{"_NET_WM_NAME", "UTF8_STRING", ""}, {"WM_NAME", "STRING", "Solitaire"}},
                  QStringLiteral("Solitaire")},
        TitleCase{"closing_zero_counted_in_the_property",
                  {{"_NET_WM_NAME", "UTF8_STRING", QByteArray("Solitaire", 10)}},
                  QStringLiteral("Solitaire")},
        TitleCase{
            "empty_title", {{"_NET_WM_NAME", "UTF8_STRING", ""}, {"WM_NAME", "STRING", ""}}, std::nullopt},
        TitleCase{"no_title_at_all", {}, std::nullopt}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.label); });

TEST_F(DesktopWindowsE2E, AnActiveWindowThatCannotBeReadIsNoTitle)
{
    activeWindowWith({{"_NET_WM_NAME", "UTF8_STRING", "Solitaire"}});
    ASSERT_EQ(windows.GetForegroundTitle(), QStringLiteral("Solitaire"));

    // Never shown, so the window manager does not notice it come and go.
    const xcb_window_t gone = client.createWindow({{"_NET_WM_NAME", "UTF8_STRING", "Minecraft"}});
    client.destroy(gone);
    const struct {
        const char* label;
        std::optional<xcb_window_t> active;
    } cases[] = {{"property missing", std::nullopt}, {"no window", XCB_WINDOW_NONE}, {"window gone", gone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        client.setActiveWindowProperty(c.active);
        EXPECT_EQ(windows.GetForegroundTitle(), std::nullopt);
    }
}

TEST_F(DesktopWindowsE2E, NothingIsInTheForegroundOnceEveryWindowIsClosed)
{
    const xcb_window_t window = activeWindowWith({{"_NET_WM_NAME", "UTF8_STRING", "Solitaire"}});
    ASSERT_EQ(windows.GetForegroundTitle(), QStringLiteral("Solitaire"));
    client.destroy(window);
    EXPECT_EQ(windows.GetForegroundTitle(), std::nullopt);
    // Asked many times over, the way the closer asks, it stays nothing.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(windows.GetForegroundTitle(), std::nullopt);
}

// The title is read again only when the events say it may have changed: a window that renames
// itself, another window coming to the front, the front one closed.
TEST_F(DesktopWindowsE2E, TheForegroundTitleFollowsRenamesAndChangesOfTheActiveWindow)
{
    const xcb_window_t game = activeWindowWith({{"_NET_WM_NAME", "UTF8_STRING", "Solitaire"}});
    ASSERT_EQ(windows.GetForegroundTitle(), QStringLiteral("Solitaire"));
    const auto shows = [&](const std::optional<QString>& title) {
        return desktop::waitFor([&] { return windows.GetForegroundTitle() == title; }, kSettleMs);
    };

    client.setProperty(game, {"_NET_WM_NAME", "UTF8_STRING", "Minecraft"});
    EXPECT_TRUE(shows(QStringLiteral("Minecraft")));
    // An older program's own name, under the newer one that stays, changes nothing.
    client.setProperty(game, {"WM_NAME", "STRING", "Paint"});
    EXPECT_TRUE(shows(QStringLiteral("Minecraft")));

    const xcb_window_t other = activeWindowWith({{"WM_NAME", "STRING", "Paint"}});
    EXPECT_TRUE(shows(QStringLiteral("Paint")));
    client.setProperty(game, {"_NET_WM_NAME", "UTF8_STRING", "Chess"});
    EXPECT_TRUE(shows(QStringLiteral("Paint"))) << "a window behind renamed itself";
    client.setProperty(other, {"WM_NAME", "STRING", "Paint - drawing"});
    EXPECT_TRUE(shows(QStringLiteral("Paint - drawing")));

    ASSERT_TRUE(client.activate(game));
    EXPECT_TRUE(shows(QStringLiteral("Chess")));
    client.destroy(game);
    EXPECT_TRUE(
        desktop::waitFor([&] { return windows.GetForegroundTitle() != QStringLiteral("Chess"); }, kSettleMs))
        << "the title of a window gone";
}

TEST_F(DesktopWindowsE2E, TheWindowListIsReadAgainOnlyWhenTheWindowManagerChangesIt)
{
    const auto listed = [&](xcb_window_t window) {
        const QList<DesktopWindows::OwnedWindow> all = windows.topLevelWindows();
        return std::find_if(all.cbegin(), all.cend(),
                            [&](const auto& owned) { return owned.id == window; }) != all.cend();
    };
    // The window manager has taken the windows of earlier tests off its list first, and the news of
    // it is taken below.
    ASSERT_TRUE(desktop::waitFor(
        [&] {
            const QList<DesktopWindows::OwnedWindow> all = windows.topLevelWindows();
            return std::all_of(all.cbegin(), all.cend(),
                               [&](const auto& owned) { return client.exists(owned.id); });
        },
        kSettleMs));
    EXPECT_TRUE(windows.windowListChanged()) << "the first question must read the list";
    const xcb_window_t window = client.createWindow({{"_NET_WM_NAME", "UTF8_STRING", "Solitaire"}});
    EXPECT_FALSE(windows.windowListChanged()) << "a window never shown is not in the list";

    client.show(window);
    EXPECT_TRUE(desktop::waitFor([&] { return windows.windowListChanged(); }, kSettleMs));
    EXPECT_TRUE(listed(window));
    // A change of focus leaves the list as it was.
    ASSERT_TRUE(client.activate(window));
    EXPECT_FALSE(windows.windowListChanged());

    client.destroy(window);
    EXPECT_TRUE(desktop::waitFor([&] { return windows.windowListChanged(); }, kSettleMs));
    EXPECT_FALSE(listed(window));
    EXPECT_FALSE(windows.windowListChanged());
}

// A real program's window, found by its exact title.
class MessageWindow {
public:
    explicit MessageWindow(const QString& title)
        : m_title(title)
    {
        m_process.start(QStringLiteral("xmessage"),
                        {QStringLiteral("-title"), title, QStringLiteral("-center"), QStringLiteral("x")});
    }
    ~MessageWindow()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    // The window's id once it is on the screen, 0 when it never shows.
    xcb_window_t waitForWindow()
    {
        xcb_window_t window = 0;
        desktop::waitFor(
            [&] {
                QProcess search;
                search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                         QLatin1Char('^') + m_title + QLatin1Char('$')});
                if (!search.waitForFinished(2000))
                    return false;
                window = QString::fromUtf8(search.readAllStandardOutput())
                             .section(QLatin1Char('\n'), 0, 0)
                             .toUInt();
                return window != 0;
            },
            kSettleMs);
        return window;
    }
    bool endsWithin(int timeoutMs)
    {
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QString m_title;
    QProcess m_process;
};

TEST_F(DesktopWindowsE2E, TheCloseKeystrokeClosesTheActiveWindowOnly)
{
    const QString keptTitle = QStringLiteral("Sentrel e2e keep open");
    const QString closedTitle = QStringLiteral("Sentrel e2e close me");
    MessageWindow kept(keptTitle);
    const xcb_window_t keptWindow = kept.waitForWindow();
    ASSERT_NE(keptWindow, 0u) << "xmessage never showed a window";
    MessageWindow closed(closedTitle);
    const xcb_window_t closedWindow = closed.waitForWindow();
    ASSERT_NE(closedWindow, 0u) << "xmessage never showed a window";
    ASSERT_TRUE(client.activate(closedWindow));
    ASSERT_EQ(windows.GetForegroundTitle(), closedTitle);

    windows.sendCloseKeystroke();

    EXPECT_TRUE(closed.endsWithin(3000)) << "the active window stayed open";
    EXPECT_FALSE(kept.endsWithin(1000)) << "the inactive window was closed as well";
    EXPECT_TRUE(kept.running());
}

// Whatever is wrong with the display, the closer must carry on: it sees nothing and sends nothing.
TEST(DesktopWindowsWithoutDisplay, SeesNoWindowAndDoesNotCrash)
{
    const QByteArray saved = qgetenv("DISPLAY");
    const struct {
        const char* label;
        std::optional<QByteArray> display;
    } cases[] = {{"unset", std::nullopt}, {"not a display name", "no display here"}, {"no server", ":4095"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.display)
            qputenv("DISPLAY", *c.display);
        else
            qunsetenv("DISPLAY");
        X11DesktopWindows windows;
        EXPECT_EQ(windows.GetForegroundTitle(), std::nullopt);
        EXPECT_FALSE(windows.windowListChanged());
        EXPECT_TRUE(windows.topLevelWindows().isEmpty());
        windows.sendCloseKeystroke();
        EXPECT_EQ(windows.GetForegroundTitle(), std::nullopt);
    }
    qputenv("DISPLAY", saved);
}

} // namespace
