// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/beeper.h"
#include "filter/browser_windows.h"

#include <QStringList>

// What one fake window shows. An empty optional is a read that fails.
struct FakePage {
    std::optional<bool> isBrowser = true;
    std::optional<QString> address;
    std::optional<QString> markup = QString();
    std::optional<QString> title = QString();
    std::optional<QStringList> frames = QStringList();
    std::optional<bool> loading = false;
    std::optional<bool> menuBar = true;
    std::optional<bool> statusBar = true;
    std::optional<int> width = 1024;
    std::optional<int> height = 768;
};

// A page that shows `address` and reads as a plain, empty one otherwise.
inline FakePage pageAt(const QString& address)
{
    FakePage page;
    page.address = address;
    return page;
}

// A browser window that writes what is done to it into a log shared with the fake beeper, as
// "quit <name>", "hide <name>", "show <name>", "navigate <name> <address>". A closed window fails
// every read and leaves the list at the next look.
class FakeWindow final : public BrowserWindow {
public:
    FakeWindow(QString name, FakePage page, QStringList& log)
        : name(std::move(name))
        , page(std::move(page))
        , m_log(log)
    {
    }

    std::optional<bool> isBrowser() const override { return readable(page.isBrowser); }
    std::optional<QString> LocationURL() const override { return readable(page.address); }
    std::optional<QString> bodyMarkup() const override { return readable(page.markup); }
    std::optional<QString> Title() const override { return readable(page.title); }
    std::optional<QStringList> frameAddresses() const override { return readable(page.frames); }
    std::optional<bool> stillLoading() const override { return readable(page.loading); }
    std::optional<bool> MenuBar() const override { return readable(page.menuBar); }
    std::optional<bool> StatusBar() const override { return readable(page.statusBar); }
    std::optional<int> Width() const override { return readable(page.width); }
    std::optional<int> Height() const override { return readable(page.height); }

    bool Quit() override
    {
        m_log << QStringLiteral("quit ") + name;
        closed = true;
        return true;
    }
    bool setVisible(bool visible) override
    {
        m_log << (visible ? QStringLiteral("show ") : QStringLiteral("hide ")) + name;
        return !closed;
    }
    bool Navigate(const QString& address) override
    {
        m_log << QStringLiteral("navigate %1 %2").arg(name, address);
        if (closed)
            return false;
        page.address = address;
        page.markup = QString();
        page.title = QString();
        page.frames = QStringList();
        return true;
    }

    const QString name;
    FakePage page;
    bool closed = false;

private:
    template <typename T> std::optional<T> readable(const std::optional<T>& value) const
    {
        return closed ? std::nullopt : value;
    }

    QStringList& m_log;
};

class FakeBrowser final : public BrowserWindows {
public:
    // What the browser would ask before each request for a page.
    RequestCheck requestCheck;

    explicit FakeBrowser(QStringList& log)
        : m_log(log)
    {
    }

    std::shared_ptr<FakeWindow> open(const QString& name, FakePage page)
    {
        auto window = std::make_shared<FakeWindow>(name, std::move(page), m_log);
        m_windows.push_back(window);
        return window;
    }

    std::optional<BrowserWindowList> windows() override
    {
        if (listFails)
            return std::nullopt;
        std::erase_if(m_windows, [](const auto& window) { return window->closed; });
        return BrowserWindowList(m_windows.begin(), m_windows.end());
    }

    void checkRequestsWith(RequestCheck check) override { requestCheck = std::move(check); }

    bool openWindow(const QString& address) override
    {
        m_log << QStringLiteral("open ") + address;
        FakePage page;
        page.address = address;
        open(QStringLiteral("new"), page);
        return true;
    }

    bool listFails = false;

private:
    QStringList& m_log;
    std::vector<std::shared_ptr<FakeWindow>> m_windows;
};

class FakeBeeper final : public Beeper {
public:
    explicit FakeBeeper(QStringList& log)
        : m_log(log)
    {
    }
    void beep() override { m_log << QStringLiteral("beep"); }

private:
    QStringList& m_log;
};
