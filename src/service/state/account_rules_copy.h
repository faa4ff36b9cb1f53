// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "core/user_accounts.h"

class DataFolder;

// Takes what a parent set in an account's own data folder (`own`, read as the account) into the
// service's new folder for it (`target`, made from the delivered content), as values: the rows of
// the three lists, the categories and the settings record into the site database the service
// made, and the plan and the programs as text their readers take. Nothing else of the account's
// passes: no code (the parent sets one for the service), no tolvane.conf (its browser and service
// settings are the parent's), and of its database no trigger, view or index, which would go on
// acting on the service's copy. A file the account cannot read, or a database that cannot be
// read, stops the copy and says which.
Status copyAccountsRules(const UserAccount& account, const QString& own, const DataFolder& target,
                         const UserAccounts& accounts);
