// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser_driver.h"

#include "websocket_transport.h"

#include <QFile>

#include <algorithm>

using namespace std::chrono_literals;

BrowserDriver::BrowserDriver(unsigned short port)
{
    connect(port);
}

bool BrowserDriver::connect(unsigned short port)
{
    if (m_client)
        m_client->close();
    m_client.reset();
    m_connected = false;
    auto transport = port != 0 ? WebSocketTransport::connect(m_io, port) : nullptr;
    if (!transport)
        return false;
    m_client = DevToolsClient::create(
        m_io, std::move(transport),
        [this](const std::string& method, const Json& params, const std::string& sessionId) {
            // A screencast sends its next frame only once the last one is acknowledged.
            if (method == "Page.screencastFrame")
                m_client->call("Page.screencastFrameAck", {{"sessionId", params.value("sessionId", 0)}},
                               sessionId, 10s, [](const std::optional<Json>&) {});
            m_events.push_back({method, params, sessionId, std::chrono::steady_clock::now()});
        },
        [] {});
    m_connected = true;
    return true;
}

std::optional<BrowserDriver::Json> BrowserDriver::call(const std::string& method, Json params,
                                                       const std::string& sessionId)
{
    if (!m_client)
        return std::nullopt;
    bool done = false;
    std::optional<Json> reply;
    m_client->call(method, std::move(params), sessionId, 10s, [&](std::optional<Json> result) {
        reply = std::move(result);
        done = true;
    });
    while (!done)
        m_io.run_one();
    return reply;
}

std::string BrowserDriver::openTab(const std::string& address)
{
    const auto created = call("Target.createTarget", {{"url", address}});
    return created ? created->value("targetId", std::string()) : std::string();
}

std::string BrowserDriver::openWindow(const std::string& address, int width, int height)
{
    const auto created = call("Target.createTarget", {{"url", address}, {"newWindow", true}});
    const std::string id = created ? created->value("targetId", std::string()) : std::string();
    const auto window = call("Browser.getWindowForTarget", {{"targetId", id}});
    if (window && window->contains("windowId"))
        call("Browser.setWindowBounds",
             {{"windowId", (*window)["windowId"]}, {"bounds", {{"width", width}, {"height", height}}}});
    return id;
}

std::vector<BrowserDriver::Tab> BrowserDriver::tabs()
{
    std::vector<Tab> tabs;
    const auto targets = call("Target.getTargets", Json::object());
    if (!targets || !(*targets)["targetInfos"].is_array())
        return tabs;
    for (const Json& info : (*targets)["targetInfos"]) {
        if (info.value("type", std::string()) == "page")
            tabs.push_back({info.value("targetId", std::string()), info.value("url", std::string()),
                            info.value("browserContextId", std::string())});
    }
    return tabs;
}

std::string BrowserDriver::addressOf(const std::string& tabId)
{
    for (const Tab& tab : tabs()) {
        if (tab.id == tabId)
            return tab.address;
    }
    return {};
}

std::optional<BrowserDriver::Json> BrowserDriver::runAsUser(const std::string& tabId,
                                                            const std::string& script)
{
    const auto attached = call("Target.attachToTarget", {{"targetId", tabId}, {"flatten", true}});
    if (!attached)
        return std::nullopt;
    const std::string session = attached->value("sessionId", std::string());
    auto result = call("Runtime.evaluate", {{"expression", script}, {"userGesture", true}}, session);
    call("Target.detachFromTarget", {{"sessionId", session}});
    return result;
}

void BrowserDriver::closeAllTabs()
{
    // A window stays open on an empty tab, so the browser itself keeps running.
    const std::string keep = openTab("about:blank");
    for (const Tab& tab : tabs()) {
        if (tab.id != keep)
            call("Target.closeTarget", {{"targetId", tab.id}});
    }
}

void BrowserDriver::closeBrowser()
{
    call("Browser.close", Json::object());
}

std::string BrowserDriver::watch(const std::string& tabId)
{
    const auto attached = call("Target.attachToTarget", {{"targetId", tabId}, {"flatten", true}});
    const std::string session = attached ? attached->value("sessionId", std::string()) : std::string();
    call("Page.enable", Json::object(), session);
    return session;
}

std::string BrowserDriver::navigate(const std::string& sessionId, const std::string& address)
{
    const auto navigated = call("Page.navigate", {{"url", address}}, sessionId);
    return navigated ? navigated->value("errorText", std::string()) : std::string("no answer");
}

std::optional<BrowserDriver::Event>
BrowserDriver::waitForEvent(const std::function<bool(const Event&)>& matches,
                            std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const Event& event : m_events) {
            if (matches(event))
                return event;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        m_io.run_for(std::chrono::milliseconds(5));
    }
}

bool BrowserDriver::screencast(const std::string& sessionId)
{
    return call("Page.startScreencast", {{"format", "png"}, {"everyNthFrame", 1}}, sessionId).has_value();
}

std::vector<BrowserDriver::Event> BrowserDriver::takeEvents(const std::function<bool(const Event&)>& matches)
{
    const auto kept = std::stable_partition(m_events.begin(), m_events.end(),
                                            [&](const Event& event) { return !matches(event); });
    std::vector<Event> taken(std::make_move_iterator(kept), std::make_move_iterator(m_events.end()));
    m_events.erase(kept, m_events.end());
    return taken;
}

unsigned short driverPortIn(const QString& profileFolder)
{
    QFile file(profileFolder + QStringLiteral("/DevToolsActivePort"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<unsigned short>(file.readLine().trimmed().toUInt());
}
