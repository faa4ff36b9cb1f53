// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSocketNotifier>

#include <memory>

// A non-blocking socket and the notifier that watches it on the thread's event loop; closing
// ends the notifier first, so that it never watches a number the system has given to another.
class SocketHandle {
public:
    SocketHandle() = default;
    ~SocketHandle();
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    // Takes `fd`, closing what was held.
    void reset(int fd);
    // May be called from the socket's own notifier's signal: the notifier goes once that is over.
    void close();
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // The notifier of `type` on the socket, made at the first call.
    QSocketNotifier& notifier(QSocketNotifier::Type type);

private:
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_read;
    std::unique_ptr<QSocketNotifier> m_write;
};
