// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/confinement_table.h"

namespace {

// Before the filter, so that a query redirected to the resolver is judged as going to loopback.
constexpr int kRedirectPriority = -100;

QString accountChain(uint uid)
{
    return QStringLiteral("account_%1").arg(uid);
}

QString accountRules(const ConfinedAccount& account)
{
    const uint uid = account.uid;
    QString rules;
    rules += QStringLiteral("  set %1 { type ipv4_addr; flags timeout; }\n").arg(allowedSetOf(uid, 4));
    rules += QStringLiteral("  set %1 { type ipv6_addr; flags timeout; }\n").arg(allowedSetOf(uid, 6));
    rules += QStringLiteral("  chain %1 {\n").arg(accountChain(uid));
    rules += QStringLiteral("    ip daddr 127.0.0.0/8 accept\n");
    rules += QStringLiteral("    ip6 daddr ::1 accept\n");
    // Level 2: the cgroup's path has two parts below the root.
    rules += QStringLiteral("    socket cgroupv2 level 2 \"%1\" accept\n").arg(browserCgroupOf(uid));
    rules += QStringLiteral("    ip daddr @%1 accept\n").arg(allowedSetOf(uid, 4));
    rules += QStringLiteral("    ip6 daddr @%1 accept\n").arg(allowedSetOf(uid, 6));
    // A refused connection says so at once, where a dropped one would keep a program waiting.
    rules += QStringLiteral("    meta l4proto tcp reject with tcp reset\n");
    rules += QStringLiteral("    reject\n");
    rules += QStringLiteral("  }\n");
    return rules;
}

} // namespace

QString browserCgroupOf(uint uid)
{
    return QStringLiteral("sentrel.slice/browser-%1").arg(uid);
}

QString allowedSetOf(uint uid, int ipVersion)
{
    return QStringLiteral("allowed%1_%2").arg(ipVersion).arg(uid);
}

QString confinementScript(const std::vector<ConfinedAccount>& accounts)
{
    // Made first when missing, so that the delete never fails: the old table and the new one are
    // swapped in the one transaction the whole script is.
    QString script =
        QStringLiteral("table inet sentrel {}\ndelete table inet sentrel\ntable inet sentrel {\n");
    for (const ConfinedAccount& account : accounts)
        script += accountRules(account);
    script += QStringLiteral("  chain redirect_dns {\n    type nat hook output priority %1; policy accept;\n")
                  .arg(kRedirectPriority);
    for (const ConfinedAccount& account : accounts) {
        for (const char* protocol : {"udp", "tcp"})
            script += QStringLiteral("    meta skuid %1 %2 dport 53 redirect to :%3\n")
                          .arg(account.uid)
                          .arg(QLatin1String(protocol))
                          .arg(account.resolverPort);
    }
    script +=
        QStringLiteral("  }\n  chain confine {\n    type filter hook output priority 0; policy accept;\n");
    for (const ConfinedAccount& account : accounts)
        script +=
            QStringLiteral("    meta skuid %1 jump %2\n").arg(account.uid).arg(accountChain(account.uid));
    script += QStringLiteral("  }\n}\n");
    return script;
}

QString removalScript()
{
    return QStringLiteral("table inet sentrel {}\ndelete table inet sentrel\n");
}
