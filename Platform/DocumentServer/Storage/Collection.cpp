/*
 * Keeps collections in SQLite: document bodies under record numbers, index entries under byte
 * strings that sort like the values, and running byte counts beside both. A writer makes a
 * document's keys with makeEntries, changes the entries, then the document's row and the counts,
 * and these have to take effect together. Record numbers contain the collection's ID and keys the
 * index's, so dropping either just notes a range in leftovers, which removeLeftovers empties in
 * slices. Indexes can be built in slices too: builtUpTo marks how far a build has come, and
 * makeEntries holds other writers to that part.
 */
#include "DocumentServer/Storage/Collection.h"

#include "DocumentServer/Bson/Builder.h"
#include "DocumentServer/Bson/OrderKey.h"

#include <algorithm>
#include <array>

namespace bv::docserver {

namespace {

/// A record's number is its collection's, followed by this many bits that count the documents.
constexpr int sequenceBits = 36;
// The 2 taken off keeps lastPossibleRecord from overflowing: it shifts ID + 1, and for the highest
// ID, 2^27 - 2, that gives 2^63 - 2^36, which still fits. One ID more would give 2^63, beyond
// int64_t.
constexpr int64_t maxCollectionId = (int64_t{1} << (63 - sequenceBits)) - 2;

// The document is the one being refused, not the one that already holds the key. A compound index
// on a and b lists both fields, separated by a comma, and a field without a value is written as
// null.
Error duplicateKey(const Namespace& name, const Index& index, Document document)
{
    std::string key;
    for (const KeyPattern::Field& field : index.pattern.getFields())
        field.path.anyValue(document.asValue(), [&](const Value& value) {
            key += concat({key.empty() ? "" : ", ", field.path.getText(), ": ", value ? value.describe() : "null"});
            return true;
        });
    return {codes::DuplicateKey, concat({"E11000 duplicate key error collection: ", name.toString(),
                                         " index: ", index.name, " dup key: { ", key, " }"})};
}

/// Rows of two values that one statement inserts: large groups first, the rest in smaller ones.
constexpr size_t rowsPerStatement[] = {64, 8, 1};

using RowInserts = std::array<std::string, std::size(rowsPerStatement)>;

// Gives one text for each group size, so the text for 8 rows has 16 parameters. Fixed sizes keep
// the number of different statements small, whatever the number of rows.
RowInserts makeRowInserts(const char* head)
{
    RowInserts statements;
    for (size_t size = 0; size < statements.size(); ++size) {
        statements[size] = head;
        for (size_t row = 0; row < rowsPerStatement[size]; ++row)
            statements[size] += row == 0 ? "(?, ?)" : ", (?, ?)";
    }
    return statements;
}

/// Prepared once for each connection, as the texts stay where they are.
const RowInserts& entryInserts()
{
    // OR IGNORE turns a taken key into a row that is not counted as a change instead of an SQL
    // error. writePending relies on this when it compares counts.
    static const RowInserts statements = makeRowInserts("INSERT OR IGNORE INTO entries VALUES");
    return statements;
}

const RowInserts& documentInserts()
{
    // Without OR IGNORE, a record number that is already in use fails loudly instead of losing a
    // document silently.
    static const RowInserts statements = makeRowInserts("INSERT INTO documents VALUES");
    return statements;
}

/// Inserts `count` rows, of which `bindRow` binds one from a given parameter on. Returns how many were inserted.
template <typename BindRow>
int64_t insertRows(Sqlite& connection, const RowInserts& statements, size_t count, const BindRow& bindRow)
{
    // For 77 rows this runs one statement of 64, one of 8 and five of 1. The last size has to be
    // 1, or a remainder would be left out. Within a statement, the row at offset 3 takes
    // parameters 7 and 8.
    int64_t inserted = 0;
    size_t row = 0;
    for (size_t size = 0; size < statements.size(); ++size) {
        while (count - row >= rowsPerStatement[size]) {
            Statement statement = connection.query(statements[size].c_str());
            for (size_t offset = 0; offset < rowsPerStatement[size]; ++offset, ++row)
                bindRow(statement, static_cast<int>(2 * offset + 1), row);
            statement.step();
            inserted += connection.getChangeCount();
        }
    }
    return inserted;
}

/// What the entries take as stored: each its key and its record.
int64_t measureEntries(const std::vector<std::string>& keys)
{
    int64_t bytes = 0;
    for (const std::string& key : keys)
        bytes += static_cast<int64_t>(key.size()) + entryRecordBytes;
    return bytes;
}

} // namespace

// The highest byte comes first, so the entries of one index stand together in key order, and a
// range from the prefix up to the prefix with afterKey covers them.
std::string Index::getPrefix() const
{
    std::string prefix;
    appendBigEndian(prefix, id, 5);
    return prefix;
}

Collection::Collection(Sqlite& connection, Namespace name, int64_t id)
    : m_connection(&connection), m_name(std::move(name)), m_id(id)
{
    // The left join leaves "scanned" null for an index that is not being built, and that becomes
    // an empty builtUpTo. Ordering by ID puts the _id index first, as findOrCreate makes it before
    // any other; count depends on that position.
    Statement row = connection.query("SELECT id, name, pattern, is_unique, is_multikey, scanned FROM indexes "
                                     "LEFT JOIN index_builds ON index_builds.index_id = indexes.id "
                                     "WHERE collection = ? ORDER BY id",
                                     id);
    while (row.step()) {
        m_indexes.push_back({row.getInteger(0), std::string(row.getBytes(1)), std::string(row.getBytes(2)),
                             KeyPattern(Document(row.getBytes(2))), row.getInteger(3) != 0, row.getInteger(4) != 0,
                             row.isNull(5) ? std::nullopt : std::optional(row.getInteger(5))});
    }
}

std::optional<Collection> Collection::find(Sqlite& connection, const Namespace& name)
{
    Statement row =
        connection.query("SELECT id FROM collections WHERE db = ? AND name = ?", name.database, name.collection);
    return row.step() ? std::optional(Collection(connection, name, row.getInteger(0))) : std::nullopt;
}

Collection Collection::findOrCreate(Sqlite& connection, const Namespace& name)
{
    if (std::optional<Collection> existing = find(connection, name))
        return std::move(*existing);

    connection.run("INSERT INTO collections(db, name) VALUES(?, ?)", name.database, name.collection);
    Collection collection(connection, name, connection.getLastRowId());
    // The number is known only after the row has been inserted, so the check cannot come earlier.
    // Beyond this ID the record ranges would overflow.
    if (collection.m_id > maxCollectionId)
        throw StorageError(codes::OperationFailed, "No more collections can be created in this data folder");
    collection.createIndex(idIndexName, Document(Builder().addInteger("_id", 1).finish()), true);
    return collection;
}

std::vector<std::string> Collection::listNames(Sqlite& connection, std::string_view database)
{
    std::vector<std::string> names;
    for (Statement row = connection.query("SELECT name FROM collections WHERE db = ?", database); row.step();)
        names.emplace_back(row.getBytes(0));
    return names;
}

// Counts the entries of the _id index, so no document body has to be read. This equals the number
// of documents because an _id is never an array once toStoredForm has passed it, which leaves one
// entry for each. Must not be called after drop, which empties m_indexes.
int64_t Collection::count() const
{
    const std::string low = m_indexes.front().getPrefix();
    const std::string high = low + afterKey;
    Statement row = m_connection->query("SELECT count(*) FROM entries WHERE key >= ? AND key < ?", low, high);
    row.step();
    return row.getInteger(0);
}

// Adds the documents' bytes to those of the collection's indexes, from the counts kept by addBytes
// and addEntryBytes, without measuring any row. A collection that does not exist counts as 0.
int64_t Collection::countBytes(Sqlite& connection, const Namespace& name)
{
    Statement row = connection.query(
        "SELECT bytes + (SELECT coalesce(sum(bytes), 0) FROM indexes WHERE collection = collections.id) "
        "FROM collections WHERE db = ? AND name = ?",
        name.database, name.collection);
    return row.step() ? row.getInteger(0) : 0;
}

// Takes a change, not a total, and it is negative when documents shrink or go. A change of zero
// saves the write.
void Collection::addBytes(int64_t bytes)
{
    if (bytes != 0)
        m_connection->run("UPDATE collections SET bytes = bytes + ? WHERE id = ?", bytes, m_id);
}

void Collection::addEntryBytes(const Index& index, int64_t bytes)
{
    if (bytes != 0)
        m_connection->run("UPDATE indexes SET bytes = bytes + ? WHERE id = ?", bytes, index.id);
}

// Starts just beyond `after`, in whichever direction, so a caller can go on from the last record
// it saw without getting it twice. Ends when the visitor returns false or the collection's range
// is used up.
void Collection::scan(std::optional<RecordId> after, bool backwards, const Visitor& visit) const
{
    Statement row =
        backwards
            ? m_connection->query("SELECT record, body FROM documents WHERE record BETWEEN ? AND ? ORDER BY 1 DESC",
                                  firstRecord(), after ? *after - 1 : lastPossibleRecord())
            : m_connection->query("SELECT record, body FROM documents WHERE record BETWEEN ? AND ? ORDER BY 1",
                                  after ? *after + 1 : firstRecord(), lastPossibleRecord());
    while (row.step() && visit(row.getInteger(0), Document(row.getBytes(1)))) {
    }
}

// A record that no longer exists counts as visited: the result is true, so a caller that walks a
// list of records goes on with the next.
bool Collection::read(RecordId record, const Visitor& visit) const
{
    Statement row = m_connection->query("SELECT body FROM documents WHERE record = ?", record);
    return !row.step() || visit(record, Document(row.getBytes(0)));
}

// Appends to what `records` already holds, in key order. The upper bound is exclusive. A record
// comes up once for each of its entries in the range, so an array field can give it several times.
void Collection::lookUp(const KeyRange& range, std::vector<RecordId>& records) const
{
    Statement row = m_connection->query("SELECT record FROM entries WHERE key >= ? AND key < ? ORDER BY key", range.low,
                                        range.high);
    while (row.step())
        records.push_back(row.getInteger(0));
}

int64_t Collection::insert(Document document)
{
    const RecordId record = nextRecord();
    m_newEntries.resize(m_indexes.size());
    // Keys for all indexes are made before anything is written, so a document whose keys cannot be
    // made is refused without a trace in the tables.
    for (size_t index = 0; index < m_indexes.size(); ++index)
        makeEntries(m_indexes[index], record, document, m_newEntries[index]);

    try {
        for (size_t index = 0; index < m_indexes.size(); ++index)
            addEntries(m_indexes[index], record, document, m_newEntries[index]);
    } catch (const StorageError&) {
        // Has to come before the handler for Error: after a failure of the storage itself, no
        // further statements are tried to tidy up.
        throw;
    } catch (const Error&) {
        // Cheaper than a save point for every document.
        for (const std::vector<std::string>& keys : m_newEntries)
            removeEntries(record, keys);
        throw;
    }
    // Written last, once every unique index has accepted the document, so a refusal has just
    // entries to take back.
    m_connection->run("INSERT INTO documents VALUES(?, ?)", record, document.getBytes());
    auto bytes = static_cast<int64_t>(document.getBytes().size());
    addBytes(bytes);
    for (size_t index = 0; index < m_indexes.size(); ++index) {
        const int64_t entryBytes = measureEntries(m_newEntries[index]);
        addEntryBytes(m_indexes[index], entryBytes);
        bytes += entryBytes;
    }
    return bytes;
}

// Gathers documents and writes them in groups: 150 documents that all fit go as 64, 64 and 22.
// `room` is lowered as documents are gathered and stays lowered for the caller. `refuse` gets the
// position and the error of a document that is left out and says whether to go on. Returns how
// many were stored, including those stored before a stop.
int64_t Collection::insertAll(std::span<const Document> documents, const Refusal& refuse, int64_t& room,
                              const Error& beyondRoom)
{
    // One statement for each table and document would cost more than the writing itself.
    constexpr size_t documentsPerWrite = 64;
    // These buffers are members, so their memory serves later calls too. Each has one place for
    // each index and has to be sized again here, since indexes may have come or gone.
    m_newEntries.resize(m_indexes.size());
    m_pending.clear();
    m_pendingEntries.assign(m_indexes.size(), {});
    m_pendingMultikey.assign(m_indexes.size(), false);
    m_pendingEntryBytes.assign(m_indexes.size(), 0);

    int64_t stored = 0;
    for (size_t position = 0; position < documents.size(); ++position) {
        const RecordId record = nextRecord();
        try {
            auto bytes = static_cast<int64_t>(documents[position].getBytes().size());
            for (size_t index = 0; index < m_indexes.size(); ++index) {
                makeEntries(m_indexes[index], record, documents[position], m_newEntries[index]);
                bytes += measureEntries(m_newEntries[index]);
            }
            // Documents that a unique index refuses later are counted here too, which errs on the side of the bound.
            if (bytes > room)
                throw beyondRoom;
            room -= bytes;
        } catch (const StorageError&) {
            throw;
        } catch (const Error& error) {
            // Those before it are refused first, if at all.
            if (!writePending(documents, refuse, stored) || !refuse(position, error))
                return stored;
            // The refused document has used up a record number, which leaves a harmless gap, as
            // numbers need to rise but not to be adjacent.
            continue;
        }

        m_pending.push_back({position, record});
        for (size_t index = 0; index < m_indexes.size(); ++index) {
            m_pendingMultikey[index] = m_pendingMultikey[index] || m_newEntries[index].size() > 1;
            // Measured before the loop below moves the keys out, after which their sizes would
            // mean nothing.
            m_pendingEntryBytes[index] += measureEntries(m_newEntries[index]);
            for (std::string& key : m_newEntries[index])
                m_pendingEntries[index].emplace_back(std::move(key), record);
        }
        if (m_pending.size() == documentsPerWrite && !writePending(documents, refuse, stored))
            return stored;
    }
    writePending(documents, refuse, stored);
    return stored;
}

/// Returns false when `refuse` said to stop.
bool Collection::writePending(std::span<const Document> documents, const Refusal& refuse, int64_t& stored)
{
    if (m_pending.empty())
        return true;

    size_t entryCount = 0;
    int64_t inserted = 0;
    // Entries go in for all pending documents before any body does. If 64 documents have 130
    // entries and 129 are inserted, one key was taken, but not which one, and the other branch has
    // to find out.
    for (const std::vector<std::pair<std::string, RecordId>>& entries : m_pendingEntries) {
        entryCount += entries.size();
        inserted +=
            insertRows(*m_connection, entryInserts(), entries.size(), [&](Statement& row, int first, size_t at) {
                row.bind(first, std::string_view(entries[at].first));
                row.bind(first + 1, entries[at].second);
            });
    }

    bool goesOn = true;
    if (static_cast<size_t>(inserted) == entryCount) {
        for (size_t index = 0; index < m_indexes.size(); ++index) {
            // Recorded once for the whole group. The flag goes to the table and to this object
            // together, so that later documents skip the update.
            if (m_pendingMultikey[index] && !m_indexes[index].isMultikey) {
                m_connection->run("UPDATE indexes SET is_multikey = 1 WHERE id = ?", m_indexes[index].id);
                m_indexes[index].isMultikey = true;
            }
        }
        insertRows(*m_connection, documentInserts(), m_pending.size(), [&](Statement& row, int first, size_t at) {
            row.bind(first, m_pending[at].record);
            row.bind(first + 1, documents[m_pending[at].position].getBytes());
        });
        stored += static_cast<int64_t>(m_pending.size());
        int64_t bytes = 0;
        for (const Pending& pending : m_pending)
            bytes += static_cast<int64_t>(documents[pending.position].getBytes().size());
        addBytes(bytes);
        for (size_t index = 0; index < m_indexes.size(); ++index)
            addEntryBytes(m_indexes[index], m_pendingEntryBytes[index]);
    } else {
        // A key was taken, perhaps by one of these documents, or by one that an earlier refusal would have removed.
        // Their entries go, and they are stored once more one by one, which finds out exactly which to refuse.
        for (const std::vector<std::pair<std::string, RecordId>>& entries : m_pendingEntries)
            for (const auto& [key, record] : entries)
                m_connection->run("DELETE FROM entries WHERE key = ? AND record = ?", key, record);
        // Nothing is stored under the group's numbers any more, so insert may hand them out again,
        // from the first one on.
        m_lastRecord = m_pending.front().record - 1;
        for (const Pending& pending : m_pending) {
            try {
                // Adds the document's bytes and entry bytes itself, so this branch must not add
                // the group's sums as well.
                insert(documents[pending.position]);
                ++stored;
            } catch (const StorageError&) {
                throw;
            } catch (const Error& error) {
                if (!refuse(pending.position, error)) {
                    goesOn = false;
                    break;
                }
            }
        }
    }

    // Also done after a stop, so that no document of this group is written a second time.
    m_pending.clear();
    for (std::vector<std::pair<std::string, RecordId>>& entries : m_pendingEntries)
        entries.clear();
    m_pendingMultikey.assign(m_indexes.size(), false);
    m_pendingEntryBytes.assign(m_indexes.size(), 0);
    return goesOn;
}

// Returns how many bytes the body and the entries grew by, negative if they shrank. `before` has
// to be the document as stored, since the old keys are computed from it and not looked up; with
// another one, stale entries would stay. A unique index's refusal is passed on without restoring
// the removed entries, so the caller has to undo the change.
int64_t Collection::replace(RecordId record, Document before, Document after)
{
    std::vector<std::string> oldKeys;
    std::vector<std::string> newKeys;
    int64_t growth = static_cast<int64_t>(after.getBytes().size()) - static_cast<int64_t>(before.getBytes().size());
    for (Index& index : m_indexes) {
        makeEntries(index, record, before, oldKeys);
        makeEntries(index, record, after, newKeys);
        // Indexes whose keys stay the same cost no write. That includes an index whose build has
        // not reached this record, as both lists are empty then.
        if (oldKeys != newKeys) {
            // Old entries have to go first. When an array in a unique index changes from [1, 2] to
            // [2, 3], the document still owns the key for 2 and would be refused because of
            // itself.
            removeEntries(record, oldKeys);
            addEntries(index, record, after, newKeys);
            const int64_t entryGrowth = measureEntries(newKeys) - measureEntries(oldKeys);
            addEntryBytes(index, entryGrowth);
            growth += entryGrowth;
        }
    }
    m_connection->run("UPDATE documents SET body = ? WHERE record = ?", after.getBytes(), record);
    addBytes(static_cast<int64_t>(after.getBytes().size()) - static_cast<int64_t>(before.getBytes().size()));
    return growth;
}

// As in replace, the keys are computed from the document passed in, which therefore has to be the
// stored one.
void Collection::remove(RecordId record, Document document)
{
    std::vector<std::string> keys;
    for (const Index& index : m_indexes) {
        makeEntries(index, record, document, keys);
        removeEntries(record, keys);
        addEntryBytes(index, -measureEntries(keys));
    }
    m_connection->run("DELETE FROM documents WHERE record = ?", record);
    addBytes(-static_cast<int64_t>(document.getBytes().size()));
}

// Entries and records carry IDs and not names, so one row is all that changes. The database column
// is not written, so the new name has to be in the same database.
void Collection::rename(const Namespace& name)
{
    m_connection->run("UPDATE collections SET name = ? WHERE id = ?", name.collection, m_id);
    m_name = name;
}

// The cost does not depend on the number of documents: the ranges are noted for removeLeftovers.
// Afterwards the object has no indexes and no row, and should not be used further.
void Collection::drop()
{
    for (const Index& index : m_indexes)
        leaveEntries(index);
    m_connection->run("INSERT INTO leftovers(in_documents, low, high) VALUES(1, ?, ?)", firstRecord(),
                      lastPossibleRecord());
    // Comes before the deletion from indexes, because the inner query needs those rows to find the
    // builds.
    m_connection->run("DELETE FROM index_builds WHERE index_id IN (SELECT id FROM indexes WHERE collection = ?)", m_id);
    m_connection->run("DELETE FROM indexes WHERE collection = ?", m_id);
    m_connection->run("DELETE FROM collections WHERE id = ?", m_id);
    m_indexes.clear();
}

// Builds the whole index in this one call, unlike beginIndex followed by calls of buildIndex.
void Collection::createIndex(std::string_view name, Document pattern, bool isUnique)
{
    const int64_t id = beginIndex(name, pattern, isUnique);
    m_connection->run("DELETE FROM index_builds WHERE index_id = ?", id);
    // Has to be reset before the scan: with the mark that beginIndex set, makeEntries would give
    // no keys for any record.
    m_indexes.back().builtUpTo.reset();

    std::vector<std::string> keys;
    int64_t bytes = 0;
    scan(std::nullopt, false, [&](RecordId record, Document document) {
        makeEntries(m_indexes.back(), record, document, keys);
        addEntries(m_indexes.back(), record, document, keys);
        bytes += measureEntries(keys);
        return true;
    });
    addEntryBytes(m_indexes.back(), bytes);
}

// Registers the index without entries. From here on writers see it, but since every record lies
// beyond the mark, they leave its entries to buildIndex.
int64_t Collection::beginIndex(std::string_view name, Document pattern, bool isUnique)
{
    m_connection->run("INSERT INTO indexes VALUES(NULL, ?, ?, ?, ?, 0, 0)", m_id, name, pattern.getBytes(), isUnique);
    const int64_t id = m_connection->getLastRowId();
    // Records start behind the first possible one, so this covers none.
    m_connection->run("INSERT INTO index_builds VALUES(?, ?)", id, firstRecord());
    m_indexes.push_back(
        {id, std::string(name), std::string(pattern.getBytes()), KeyPattern(pattern), isUnique, false, firstRecord()});
    return id;
}

// Goes on after the last record covered and returns true once the index is complete. With the mark
// at the 500th record, a change to the 200th keeps its entries up to date, while the 700th is left
// for the scan to reach.
bool Collection::buildIndex(int64_t indexId, const TimeSlice& slice)
{
    const auto index = std::ranges::find(m_indexes, indexId, &Index::id);
    if (index == m_indexes.end())
        throw Error(codes::IndexBuildAborted, "The index was dropped while it was being built");
    if (index->isReady())
        return true;

    bool isComplete = true;
    std::vector<std::string> keys;
    int64_t bytes = 0;
    scan(index->builtUpTo, false, [&](RecordId record, Document document) {
        // The mark moves first, as makeEntries gives nothing for a record beyond it.
        index->builtUpTo = record;
        makeEntries(*index, record, document, keys);
        addEntries(*index, record, document, keys);
        bytes += measureEntries(keys);
        // Asked after the work on a document, so every call gets at least one further. If time
        // runs out on the very last document, the next call finds nothing left and completes the
        // index.
        isComplete = !slice.isOver();
        return isComplete;
    });
    addEntryBytes(*index, bytes);

    if (isComplete) {
        m_connection->run("DELETE FROM index_builds WHERE index_id = ?", indexId);
        index->builtUpTo.reset();
    } else {
        m_connection->run("UPDATE index_builds SET scanned = ? WHERE index_id = ?", *index->builtUpTo, indexId);
    }
    return isComplete;
}

void Collection::dropIndex(std::string_view name)
{
    if (name == idIndexName)
        throw Error(codes::InvalidOptions, "cannot drop _id index");
    const auto index = std::ranges::find(m_indexes, name, &Index::name);
    if (index == m_indexes.end())
        throw Error(codes::IndexNotFound, "index not found with name [", name, "]");
    dropIndex(index->id);
}

// An index that is already gone is no error here, unlike in the overload that takes a name.
void Collection::dropIndex(int64_t indexId)
{
    const auto index = std::ranges::find(m_indexes, indexId, &Index::id);
    if (index == m_indexes.end())
        return;
    leaveEntries(*index);
    m_connection->run("DELETE FROM index_builds WHERE index_id = ?", indexId);
    m_connection->run("DELETE FROM indexes WHERE id = ?", indexId);
    m_indexes.erase(index);
}

bool Collection::removeLeftovers(Sqlite& connection, const TimeSlice& slice)
{
    // Index and collection IDs are never used again, so nobody else reaches these ranges any more.
    constexpr int64_t rowsPerStatement = 1024;
    // One range at a time, in batches: 2500 rows go as 1024, 1024 and 452, and the short batch
    // shows that the range is empty. With exactly 2048 rows, a third batch that deletes nothing
    // shows it.
    for (;;) {
        int64_t id = 0;
        bool inDocuments = false;
        int64_t firstRecord = 0;
        int64_t lastRecord = 0;
        std::string lowKey;
        std::string highKey;
        {
            // The inner block ends this query before the deletions start, so the bounds are copied
            // out of the row.
            Statement next = connection.query("SELECT id, in_documents, low, high FROM leftovers LIMIT 1");
            if (!next.step())
                return true;
            id = next.getInteger(0);
            inDocuments = next.getInteger(1) != 0;
            if (inDocuments) {
                firstRecord = next.getInteger(2);
                lastRecord = next.getInteger(3);
            } else {
                lowKey = next.getBytes(2);
                highKey = next.getBytes(3);
            }
        }
        if (inDocuments)
            connection.run("DELETE FROM documents WHERE record IN "
                           "(SELECT record FROM documents WHERE record BETWEEN ? AND ? LIMIT ?)",
                           firstRecord, lastRecord, rowsPerStatement);
        else
            connection.run("DELETE FROM entries WHERE key IN "
                           "(SELECT key FROM entries WHERE key >= ? AND key < ? LIMIT ?)",
                           std::string_view(lowKey), std::string_view(highKey), rowsPerStatement);
        if (connection.getChangeCount() < rowsPerStatement)
            connection.run("DELETE FROM leftovers WHERE id = ?", id);
        // Asked after a batch, so even a slice that is already over makes progress. False means
        // that there may be more to do.
        if (slice.isOver())
            return false;
    }
}

void Collection::abandonBuilds(Sqlite& connection)
{
    std::vector<int64_t> indexes;
    // The IDs are collected first, because the loop below deletes from the table that this query
    // reads.
    for (Statement row = connection.query("SELECT index_id FROM index_builds"); row.step();)
        indexes.push_back(row.getInteger(0));
    for (const int64_t id : indexes) {
        // Just the ID matters, as getPrefix uses nothing else.
        Index index;
        index.id = id;
        const std::string prefix = index.getPrefix();
        connection.run("INSERT INTO leftovers(in_documents, low, high) VALUES(0, ?, ?)", prefix, prefix + afterKey);
        connection.run("DELETE FROM index_builds WHERE index_id = ?", id);
        connection.run("DELETE FROM indexes WHERE id = ?", id);
    }
}

RecordId Collection::firstRecord() const
{
    return m_id << sequenceBits;
}

RecordId Collection::lastPossibleRecord() const
{
    return ((m_id + 1) << sequenceBits) - 1;
}

// Zero in m_lastRecord means that the table has not been asked yet; later numbers come from
// memory. An empty collection starts from firstRecord, so its first document gets firstRecord + 1,
// and firstRecord itself can serve as the mark of a build that has covered nothing.
RecordId Collection::nextRecord()
{
    if (m_lastRecord == 0) {
        Statement row = m_connection->query("SELECT max(record) FROM documents WHERE record BETWEEN ? AND ?",
                                            firstRecord(), lastPossibleRecord());
        row.step();
        m_lastRecord = std::max(row.getInteger(0), firstRecord());
    }
    if (m_lastRecord == lastPossibleRecord())
        throw StorageError(codes::OperationFailed, "The collection ", m_name.toString(), " is full");
    return ++m_lastRecord;
}

// Replaces the contents of `keys`. Unique indexes use the bare value, so equal values collide in
// the table; the others append the document's sequence number, which keeps equal values apart and
// in record order. Its 36 bits fit in the 5 bytes.
void Collection::makeEntries(const Index& index, RecordId record, Document document,
                             std::vector<std::string>& keys) const
{
    if (index.builtUpTo && record > *index.builtUpTo) {
        keys.clear();
        return;
    }
    index.pattern.makeIndexKeys(document, index.getPrefix(), keys);
    if (!index.isUnique)
        for (std::string& key : keys)
            appendBigEndian(key, record - firstRecord(), 5);
}

// Sets the multikey flag when a document has several keys; nothing here clears it again, even if
// the document is refused or removed. The keys must differ from each other, as a repeated one
// would be reported as a duplicate.
void Collection::addEntries(Index& index, RecordId record, Document document, const std::vector<std::string>& keys)
{
    if (keys.size() > 1 && !index.isMultikey) {
        m_connection->run("UPDATE indexes SET is_multikey = 1 WHERE id = ?", index.id);
        index.isMultikey = true;
    }
    for (const std::string& key : keys) {
        m_connection->run("INSERT OR IGNORE INTO entries VALUES(?, ?)", key, record);
        if (m_connection->getChangeCount() == 0)
            throw duplicateKey(m_name, index, document);
    }
}

// Matching the record as well as the key protects others: when a refused document's keys are taken
// back, the entry it collided with belongs to another record and stays.
void Collection::removeEntries(RecordId record, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        m_connection->run("DELETE FROM entries WHERE key = ? AND record = ?", key, record);
}

void Collection::leaveEntries(const Index& index)
{
    const std::string prefix = index.getPrefix();
    m_connection->run("INSERT INTO leftovers(in_documents, low, high) VALUES(0, ?, ?)", prefix, prefix + afterKey);
}

namespace {

/// A "$"-prefixed name inside an "_id" could never be matched by a query, so a server refuses it, at any depth, but for
/// the "$ref", "$id" and "$db" of a reference to another document. Throws the server's error.
void refuseOperatorNames(const Document& content)
{
    size_t position = 0;
    std::string_view previous;
    for (const auto& [name, value] : content) {
        // So {$ref, $id, $db} in this order passes, while a lone $id, or a $ref after another
        // field, is refused.
        const bool isReference = (position == 0 && name == "$ref") || (previous == "$ref" && name == "$id") ||
                                 (previous == "$id" && name == "$db");
        if (name.starts_with('$') && !isReference)
            throw Error(codes::DollarPrefixedFieldName, "_id fields may not contain '$'-prefixed fields: ", name,
                        " is not valid for storage.");
        if (value.isContainer())
            refuseOperatorNames(value.getContent());
        previous = name;
        ++position;
    }
}

} // namespace

// Checks the _id and puts it first, adding one if there is none. The result refers to `buffer`
// when the document had to be rebuilt, and to the caller's bytes otherwise, so both have to
// outlive it.
Document toStoredForm(Document document, std::string& buffer)
{
    Value id;
    for (const auto& [name, value] : document) {
        if (name != "_id")
            continue;
        if (id)
            throw Error(codes::BadValue, "can't have multiple _id fields in one document");
        // An array would get an entry for each element, which would break the one entry for each
        // document that count relies on.
        if (value.type == Type::Array || value.type == Type::Regex || value.type == Type::Undefined)
            throw Error(codes::InvalidIdField, "The '_id' value cannot be ", value.describe());
        if (value.type == Type::Document)
            refuseOperatorNames(value.getContent());
        id = value;
    }

    if (document.begin()->name != "_id") {
        Builder builder;
        if (id)
            builder.add("_id", id);
        else
            builder.addNewObjectId("_id");
        for (const auto& [name, value] : document)
            if (name != "_id")
                builder.add(name, value);
        buffer = builder.finish();
        document = Document(buffer);
    }

    // Measured after the _id is in place: a generated one adds 17 bytes (type, name and 12 bytes
    // of value), so a document just below the limit can be refused. Exactly the limit is accepted.
    if (document.getBytes().size() > maxDocumentSize)
        throw Error(codes::BSONObjectTooLarge, "The document is larger than 16 MiB");
    return document;
}

} // namespace bv::docserver
