#pragma once

#include "DocumentServer/Access/Privileges.h"
#include "DocumentServer/Execution/Source.h"
#include "DocumentServer/Runtime/HeldMemory.h"
#include "DocumentServer/Runtime/Operation.h"

#include <chrono>
#include <mutex>

namespace bv::docserver {

/// A result that a client fetches in batches.
struct Cursor {
    SourcePtr source;
    Namespace name;
    /// The right that each further batch needs, and on what.
    Action action;
    Namespace resource;
    /// The identity of the user who opened it.
    std::string owner{};
    /// Whose share of the server's memory its stages count in.
    std::string holder{};
    bool expires = true;
    /// The first document of the next batch, read ahead so that the last batch is known to be the last.
    std::string next{};
    /// What the query has used of its limits in the batches so far; nothing before the first.
    std::optional<Operation::Usage> usage{};
    /// What the document read ahead takes, up to 16 MiB a cursor, counted as a stage's memory.
    HeldMemory::Share readAhead{"cursor"};

    /// Adds up to `maxCount` documents, and no more than fit into a reply, to an open array. True if more remain. The
    /// thread's operation goes on with the limits that the query has left.
    bool fillBatch(Sqlite& connection, Builder& batch, int64_t maxCount);
};

/// The open cursors of all connections. One that is left alone for ten minutes is closed.
class CursorRegistry {
public:
    /// Keeps a cursor under the given ID or, for zero, under a new one, which it returns.
    int64_t keep(Cursor cursor, int64_t id = 0);

    /// Takes a cursor out. Nothing if there is none of that ID, collection and owner.
    std::optional<Cursor> take(int64_t id, const Namespace& name, const std::string& owner);

    /// Closes the cursor that was used longest ago, among those whose read-ahead counts for the account if one is
    /// given; false when there is none. Its next fetch finds no cursor, as after a timeout.
    bool closeLongestUnused(const std::string* account);

private:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        Cursor cursor;
        Clock::time_point lastUse;
    };

    std::mutex m_mutex;
    std::map<int64_t, Entry> m_entries;
    /// Begins with the time, so that an ID from before a restart finds nothing.
    int64_t m_lastId = std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
};

} // namespace bv::docserver
