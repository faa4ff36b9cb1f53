// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// The time the cache counts lifetimes by: steady, never set back with the wall clock; tests move
// it as they need.
class DnsClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~DnsClock() = default;
    virtual TimePoint now() const = 0;
};

class SteadyDnsClock final : public DnsClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};
