// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One visitor of a std::variant made of a lambda for each of its kinds.
template <class... Visitor> struct Overloaded : Visitor... {
    using Visitor::operator()...;
};
template <class... Visitor> Overloaded(Visitor...) -> Overloaded<Visitor...>;
