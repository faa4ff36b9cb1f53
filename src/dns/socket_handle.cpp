// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/socket_handle.h"

#include <unistd.h>

void SocketHandle::reset(int fd)
{
    close();
    m_fd = fd;
}

SocketHandle::~SocketHandle()
{
    // Its owner is never ended from the notifier's signal, but later: the notifier can go now.
    m_read.reset();
    m_write.reset();
    close();
}

void SocketHandle::close()
{
    for (std::unique_ptr<QSocketNotifier>* held : {&m_read, &m_write}) {
        if (*held) {
            (*held)->setEnabled(false);
            held->release()->deleteLater();
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QSocketNotifier& SocketHandle::notifier(QSocketNotifier::Type type)
{
    std::unique_ptr<QSocketNotifier>& held = type == QSocketNotifier::Read ? m_read : m_write;
    if (!held)
        held = std::make_unique<QSocketNotifier>(m_fd, type);
    return *held;
}
