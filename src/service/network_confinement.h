// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "dns/dns_clock.h"
#include "dns/dns_policy.h"
#include "dns/dns_resolver.h"
#include "service/browser_policy.h"

#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// The managed accounts' network while the service runs: the resolver of each account, the
// nftables table that sends the account's queries to it and holds its programs other than its
// placed browser back from everything else, and the account's sets of the addresses its allowed
// destinations were answered with. The table outlives the service, so that a restart leaves no
// moment open; the next start puts its own in place.
class NetworkConfinement {
public:
    struct Account {
        uint uid = 0;
        QString name;
        // The service's own copy of its rules' site database.
        QString sitesDatabase;
        QStringList allowedDestinations;
    };

    // `encryptedDnsList`: the delivered hosts of encrypted DNS and of VPNs, which get no address;
    // `upstreams`, the name servers of `resolvConf`, which the resolvers ask from then on each
    // time the file changes (a laptop joining another network).
    NetworkConfinement(QString encryptedDnsList, QString resolvConf, std::vector<DnsEndpoint> upstreams);

    // Confines these accounts and no other: a resolver for each one new, the others' policies
    // read again, the table replaced whole. An account whose resolver cannot start is left out,
    // and said; the others are confined all the same.
    Status confine(const std::vector<Account>& accounts);
    // The account's rules changed: its resolver judges by them from now on.
    Status rulesChanged(const Account& account);
    // A destination taken back: the addresses answered for those still allowed come again with
    // their next answer.
    void forgetAllowedAddresses(uint uid) const;
    // The parent's choice of safe search in the browser, which the resolvers hold every account's
    // other programs to as well.
    void followBrowserChoices(const BrowserPolicyChoices& choices);

private:
    // The account's resolvers, on 127.0.0.1 and on ::1 with the same port, where the table sends
    // its queries of either family.
    struct Resolvers {
        std::unique_ptr<DnsResolver> v4;
        std::unique_ptr<DnsResolver> v6;

        void setPolicy(const std::shared_ptr<const DnsPolicy>& policy)
        {
            v4->setPolicy(policy);
            v6->setPolicy(policy);
        }
        void setUpstreams(const std::vector<DnsEndpoint>& upstreams)
        {
            v4->setUpstreams(upstreams);
            v6->setUpstreams(upstreams);
        }
    };
    Result<std::shared_ptr<const DnsPolicy>> policyOf(const Account& account) const;
    Result<Resolvers> startResolvers(const Account& account, std::shared_ptr<const DnsPolicy> policy);
    // Lets the account's programs reach the addresses answered, for as long as the answer holds.
    void allowAddresses(uint uid, const std::vector<AnsweredAddress>& addresses) const;

    // The name servers of resolv.conf again, once it changed.
    void readTheNameServersAgain();

    QString m_encryptedDnsList;
    QString m_resolvConf;
    std::vector<DnsEndpoint> m_upstreams;
    // The file, and its folder, where a file put in its place by a rename is seen.
    QFileSystemWatcher m_resolvConfWatch;
    DnsChoices m_choices;
    SteadyDnsClock m_clock;
    std::map<uint, Resolvers> m_resolvers;
    std::map<uint, Account> m_accounts;
};
