/*
 * Delivers query results in batches and keeps unfinished cursors between a client's requests. A
 * fetch takes its cursor out of the registry, fills a batch and puts the cursor back under the
 * same ID if more remains. The registry's map is shared by the connections and guarded by its
 * mutex.
 */
#include "DocumentServer/Execution/Cursor.h"

#include <utility>

namespace bv::docserver {

bool Cursor::fillBatch(Sqlite& connection, Builder& batch, int64_t maxCount)
{
    int64_t count = 0;
    const Source::Sink add = [&](Document document) {
        // The first document goes in whatever its size, or a large one would block the cursor.
        // With a `maxCount` of 2, the third document is kept for the next batch and stops the
        // source.
        if (count == maxCount || (count > 0 && batch.getSize() + document.getBytes().size() > maxDocumentSize)) {
            next = document.getBytes();
            return false;
        }
        batch.add({}, document.asValue());
        ++count;
        return true;
    };

    Operation* const operation = Operation::current();
    if (operation && usage)
        operation->resume(*usage);
    // The document read ahead goes first. If even that is refused, as with a `maxCount` of 0, it
    // is stored again and the source does not run.
    if (next.empty() || add(Document(std::exchange(next, {}))))
        source->produce(connection, add);
    if (operation)
        usage = operation->getUsage();
    readAhead.resize(next.capacity());
    return !next.empty();
}

int64_t CursorRegistry::keep(Cursor cursor, int64_t id)
{
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(m_mutex);
    if (id == 0) {
        id = ++m_lastId;
        std::erase_if(m_entries, [&](const auto& entry) {
            return entry.second.cursor.expires && now - entry.second.lastUse > std::chrono::minutes(10);
        });
    }
    m_entries.emplace(id, Entry{std::move(cursor), now});
    return id;
}

std::optional<Cursor> CursorRegistry::take(int64_t id, const Namespace& name, const std::string& owner)
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(id);
    // A wrong collection or owner looks like an unknown ID, and the cursor stays where it is.
    if (entry == m_entries.end() || entry->second.cursor.name != name || entry->second.cursor.owner != owner)
        return std::nullopt;
    return std::move(m_entries.extract(entry).mapped().cursor);
}

bool CursorRegistry::closeLongestUnused(const std::string* account)
{
    decltype(m_entries)::node_type closed;
    {
        const std::lock_guard lock(m_mutex);
        auto oldest = m_entries.end();
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            // A cursor counts for the account through its read-ahead or through its stages'
            // holder.
            if (account && entry->second.cursor.readAhead.getAccount() != *account &&
                entry->second.cursor.holder != *account)
                continue;
            if (oldest == m_entries.end() || entry->second.lastUse < oldest->second.lastUse)
                oldest = entry;
        }
        if (oldest == m_entries.end())
            return false;
        closed = m_entries.extract(oldest);
    }
    // Destroyed here, without the registry's lock: what it holds goes back to the pools.
    closed = {};
    return true;
}

} // namespace bv::docserver
