#pragma once

#include "store/url_index.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>

// The index of one address table, kept in step with the file. Every change to the table makes
// the index it holds useless at once, and a new one is built on a thread of its own from a
// connection of its own; the caller answers from the table itself until then. A build is taken
// only when no change came while it ran, and a build that fails leaves no index in use.
class KeptUrlIndex {
public:
    KeptUrlIndex(QString databasePath, QString table);
    ~KeptUrlIndex();
    KeptUrlIndex(const KeptUrlIndex&) = delete;
    KeptUrlIndex& operator=(const KeptUrlIndex&) = delete;

    // The index when it answers for the table as it is now; nothing otherwise.
    const UrlIndex* inStep() const;
    // The table was written, by this program or another one.
    void changed();
    // Takes a build that has finished and starts one where none is in step or on its way.
    void keepUp();

private:
    struct Build {
        std::uint64_t generation;
        std::future<std::shared_ptr<const UrlIndex>> index;
    };
    // Takes the finished build if the table did not change meanwhile, and ends it.
    void takeBuild();
    static std::shared_ptr<const UrlIndex> build(const QString& databasePath, const QString& table);

    QString m_databasePath;
    QString m_table;
    std::uint64_t m_generation = 0;
    std::shared_ptr<const UrlIndex> m_index;
    std::uint64_t m_indexGeneration = 0;
    std::optional<Build> m_build;
    std::chrono::steady_clock::time_point m_nextTry;
};
