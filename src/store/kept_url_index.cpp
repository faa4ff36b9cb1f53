#include "store/kept_url_index.h"

#include "core/freed_memory.h"
#include "store/sqlite_connection.h"

#include <exception>

namespace {

// A table that cannot be read now (held by another program, a file gone) is tried again later.
constexpr std::chrono::seconds kRetryAfterFailure{2};

} // namespace

KeptUrlIndex::KeptUrlIndex(QString databasePath, QString table)
    : m_databasePath(std::move(databasePath))
    , m_table(std::move(table))
{
    keepUp();
}

// A build under way reads a connection of its own and nothing of ours; it is waited for so that
// no thread outlives the database.
KeptUrlIndex::~KeptUrlIndex() = default;

const UrlIndex* KeptUrlIndex::inStep() const
{
    return m_index && m_indexGeneration == m_generation ? m_index.get() : nullptr;
}

void KeptUrlIndex::changed()
{
    ++m_generation;
}

void KeptUrlIndex::keepUp()
{
    if (m_build && m_build->index.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        takeBuild();
        // What the build freed (its connection's page cache, its buffers), and a build that came
        // too late, sit in the heap of a thread that has ended.
        returnFreedMemory();
    }
    if (inStep() || m_build || std::chrono::steady_clock::now() < m_nextTry)
        return;
    // The index of a superseded table is of no more use; its memory goes back at once.
    if (m_index) {
        m_index.reset();
        returnFreedMemory();
    }
    m_build =
        Build{m_generation, std::async(std::launch::async, &KeptUrlIndex::build, m_databasePath, m_table)};
}

void KeptUrlIndex::takeBuild()
{
    std::shared_ptr<const UrlIndex> built = m_build->index.get();
    if (!built) {
        m_nextTry = std::chrono::steady_clock::now() + kRetryAfterFailure;
    } else if (m_build->generation == m_generation) {
        m_index = std::move(built);
        m_indexGeneration = m_generation;
    }
    m_build.reset();
}

std::shared_ptr<const UrlIndex> KeptUrlIndex::build(const QString& databasePath, const QString& table)
{
    try {
        auto connection = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
        if (!connection.ok())
            return nullptr;
        // The sizes first, so that the rows go straight into the index's arrays, each allocated
        // once: a list of every address read beforehand would hold it all a second time, in many
        // small blocks that the builder thread's heap keeps after the build.
        const QString name = quotedIdentifier(table);
        Statement sizes(
            *connection.value(),
            QStringLiteral("SELECT count(*), total(length(CAST(URL AS BLOB))) FROM %1").arg(name));
        if (!sizes.step())
            return nullptr;
        UrlIndex::Builder builder(sizes.column(0).toULongLong(), sizes.column(1).toULongLong());
        Statement rows(*connection.value(), QStringLiteral("SELECT URL FROM %1").arg(name));
        while (rows.step())
            builder.add(rows.columnText(0));
        if (rows.failed())
            return nullptr;
        return std::make_shared<const UrlIndex>(std::move(builder).finish());
    } catch (const std::exception&) {
        // Too large a list, or too little memory: the table itself still answers.
        return nullptr;
    }
}
