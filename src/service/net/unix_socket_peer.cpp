// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/unix_socket_peer.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString failure(const char* what)
{
    return QStringLiteral("The kernel's socket diagnostics cannot be asked (%1): %2")
        .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

using PeerAnswer = Result<std::optional<quint64>>;

PeerAnswer peerIn(const char* answer, ssize_t size)
{
    const auto* message = reinterpret_cast<const nlmsghdr*>(answer);
    if (!NLMSG_OK(message, size))
        return PeerAnswer::failure(QStringLiteral("The kernel's socket diagnostics gave a short answer."));
    if (message->nlmsg_type == NLMSG_ERROR && message->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr))) {
        const int error = -static_cast<const nlmsgerr*>(NLMSG_DATA(message))->error;
        if (error == ENOENT)
            return std::optional<quint64>();
        errno = error;
        return PeerAnswer::failure(failure("answer"));
    }
    if (message->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
        message->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
        return PeerAnswer::failure(
            QStringLiteral("The kernel's socket diagnostics gave an answer of another kind."));
    const auto* found = static_cast<const unix_diag_msg*>(NLMSG_DATA(message));
    int left = static_cast<int>(message->nlmsg_len - NLMSG_LENGTH(sizeof(*found)));
    for (auto* attribute = reinterpret_cast<const rtattr*>(found + 1); RTA_OK(attribute, left);
         attribute = RTA_NEXT(attribute, left)) {
        if (attribute->rta_type == UNIX_DIAG_PEER && RTA_PAYLOAD(attribute) >= sizeof(quint32)) {
            quint32 peer = 0;
            std::memcpy(&peer, RTA_DATA(attribute), sizeof(peer));
            return std::optional<quint64>(peer);
        }
    }
    return std::optional<quint64>();
}

} // namespace

Result<std::optional<quint64>> unixSocketPeerOf(quint64 inode)
{
    using Answer = PeerAnswer;
    // The kernel looks a socket up by a 32-bit inode; a larger one is none it knows.
    if (inode > 0xffffffffULL)
        return std::optional<quint64>();
    const Descriptor link{socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)};
    if (link.fd < 0)
        return Answer::failure(failure("socket"));
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } question{};
    question.header.nlmsg_len = sizeof(question);
    question.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    question.header.nlmsg_flags = NLM_F_REQUEST;
    question.request.sdiag_family = AF_UNIX;
    question.request.udiag_states = ~0U;
    question.request.udiag_ino = static_cast<quint32>(inode);
    question.request.udiag_show = UDIAG_SHOW_PEER;
    question.request.udiag_cookie[0] = INET_DIAG_NOCOOKIE;
    question.request.udiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(link.fd, &question, sizeof(question), 0, reinterpret_cast<const sockaddr*>(&kernel),
               sizeof(kernel)) < 0)
        return Answer::failure(failure("send"));
    alignas(nlmsghdr) char answer[8192];
    // ENOENT in an error message is a socket the kernel does not know.
    const ssize_t size = recv(link.fd, answer, sizeof(answer), 0);
    if (size < 0)
        return Answer::failure(failure("receive"));
    return peerIn(answer, size);
}
