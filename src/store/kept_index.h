// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/freed_memory.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

// An index of a table, kept in step with the file. Every change to the table makes the index it
// holds useless at once, and a new one is built on a thread of its own, which reads the table
// through a connection of its own; the caller answers from the table itself until then. A build
// is taken only when no change came while it ran, and a build that fails leaves no index in use.
template <typename Index> class KeptIndex {
public:
    // Reads the table and builds its index; nothing when it cannot. Runs on a thread of its own,
    // so it shares nothing with the caller.
    using Build = std::function<std::shared_ptr<const Index>()>;

    explicit KeptIndex(Build build)
        : m_build(std::move(build))
    {
        keepUp();
    }
    // A build under way is waited for, so that no thread outlives the database.
    ~KeptIndex() = default;
    KeptIndex(const KeptIndex&) = delete;
    KeptIndex& operator=(const KeptIndex&) = delete;

    // The index when it answers for the table as it is now; nothing otherwise.
    const Index* inStep() const
    {
        return m_index && m_indexGeneration == m_generation ? m_index.get() : nullptr;
    }
    // The table was written, by this program or another one.
    void changed() { ++m_generation; }
    // Takes a build that has finished and starts one where none is in step or on its way.
    void keepUp()
    {
        if (m_running && m_running->index.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            std::shared_ptr<const Index> built = m_running->index.get();
            if (!built) {
                m_nextTry = std::chrono::steady_clock::now() + kRetryAfterFailure;
            } else if (m_running->generation == m_generation) {
                m_index = std::move(built);
                m_indexGeneration = m_generation;
            }
            m_running.reset();
            // What the build freed (its connection's page cache, its buffers), and a build that
            // came too late, sit in the heap of a thread that has ended.
            returnFreedMemory();
        }
        if (inStep() || m_running || std::chrono::steady_clock::now() < m_nextTry)
            return;
        // The index of a superseded table is of no more use; its memory goes back at once.
        if (m_index) {
            m_index.reset();
            returnFreedMemory();
        }
        m_running = Running{m_generation, std::async(std::launch::async, m_build)};
    }

private:
    // A table that cannot be read now (held by another program, a file gone) is tried again later.
    static constexpr std::chrono::seconds kRetryAfterFailure{2};

    struct Running {
        std::uint64_t generation;
        std::future<std::shared_ptr<const Index>> index;
    };

    Build m_build;
    std::uint64_t m_generation = 0;
    std::shared_ptr<const Index> m_index;
    std::uint64_t m_indexGeneration = 0;
    std::optional<Running> m_running;
    std::chrono::steady_clock::time_point m_nextTry;
};
