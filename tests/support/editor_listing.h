// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/address_listing.h"

#include <QWidget>

#include <stdexcept>

// The listing that fills a list editor's grid. No control says whether it runs, so tests and
// benchmarks that wait for its end, or slow it down to catch it halfway, reach it as the one
// listing the editor holds.
inline AddressListing& listingOf(const QWidget& editor)
{
    auto* listing = editor.findChild<AddressListing*>(QString(), Qt::FindDirectChildrenOnly);
    if (!listing)
        throw std::logic_error("the editor holds no listing");
    return *listing;
}
