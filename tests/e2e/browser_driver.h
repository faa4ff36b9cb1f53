// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/chromium/devtools_client.h"

#include <QString>

#include <boost/asio/io_context.hpp>
#include <string>
#include <vector>

// Drives the test's Chromium as a person at the keyboard would, through a DevTools port the test
// opened on it for itself: opens tabs, runs a click's worth of script in a page, and reads what
// each tab shows.
class BrowserDriver {
public:
    using Json = DevToolsClient::Json;

    struct Tab {
        std::string id;
        std::string address;
        // Incognito windows have contexts of their own.
        std::string browserContextId;
    };

    struct Event {
        std::string method;
        Json params;
        std::string sessionId;
        std::chrono::steady_clock::time_point received;
    };

    BrowserDriver() = default;
    explicit BrowserDriver(unsigned short port);
    // Drives the browser on this port from now on; false when none answers there.
    bool connect(unsigned short port);
    bool connected() const { return m_connected; }

    std::string openTab(const std::string& address);
    // A new normal window, with its bars, of the given outer size.
    std::string openWindow(const std::string& address, int width, int height);
    std::vector<Tab> tabs();
    // The address a tab shows, or an empty text once it is closed.
    std::string addressOf(const std::string& tabId);
    // Runs script in the tab as if the user had just clicked, so that it may open pop-ups.
    std::optional<Json> runAsUser(const std::string& tabId, const std::string& script);
    void closeAllTabs();
    // Ends the browser, as closing its last window does.
    void closeBrowser();
    // A session on the tab whose page events are kept, in the order they came.
    std::string watch(const std::string& tabId);
    // Sends the watched tab to the address: the browser's error text when it refused, else empty.
    std::string navigate(const std::string& sessionId, const std::string& address);
    // The first kept event that matches, waiting for it up to the timeout.
    std::optional<Event> waitForEvent(const std::function<bool(const Event&)>& matches,
                                      std::chrono::milliseconds timeout);
    // Has the watched tab send a PNG picture of each frame it paints, as Page.screencastFrame
    // events; false when it refused.
    bool screencast(const std::string& sessionId);
    // Takes the kept events that match out of the keeping: to count them, or to let large ones go.
    std::vector<Event> takeEvents(const std::function<bool(const Event&)>& matches);

private:
    std::optional<Json> call(const std::string& method, Json params, const std::string& sessionId = {});

    boost::asio::io_context m_io;
    std::shared_ptr<DevToolsClient> m_client;
    bool m_connected = false;
    std::vector<Event> m_events;
};

// The DevTools port a browser started with --remote-debugging-port=0 chose, as it wrote it in its
// profile folder: 0 before it did.
unsigned short driverPortIn(const QString& profileFolder);
