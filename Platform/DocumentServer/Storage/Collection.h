#pragma once

#include "DocumentServer/Query/Filter.h"
#include "DocumentServer/Query/KeyPattern.h"
#include "DocumentServer/Storage/Namespace.h"
#include "DocumentServer/Storage/Sqlite.h"
#include "DocumentServer/Storage/TimeSlice.h"

#include <functional>
#include <optional>
#include <span>

namespace bv::docserver {

/// Identifies a stored document. Within a collection, the numbers ascend in the order of insertion.
using RecordId = int64_t;

/// What an index entry takes as stored, besides its key: the record it leads to.
inline constexpr int64_t entryRecordBytes = sizeof(RecordId);

struct Index {
    int64_t id = 0;
    std::string name;
    std::string patternBytes;
    KeyPattern pattern;
    bool isUnique = false;
    /// Whether a document has ever had more than one key.
    bool isMultikey = false;
    /// While the index is being built: the last record that it covers. Writes keep only those entries up to date, and
    /// the build adds the others, so that it can take many transactions without holding up other writers.
    std::optional<RecordId> builtUpTo;

    bool isReady() const { return !builtUpTo; }

    /// What all its entries begin with. The document's key follows, and then, unless it is unique, the record.
    std::string getPrefix() const;
};

/// A collection's documents and indexes, as one snapshot or transaction sees them. It must not outlive that.
class Collection {
public:
    /// Returns false to stop. The document is valid during the call.
    using Visitor = std::function<bool(RecordId, Document)>;
    /// Learns why the document at a position was not stored, and returns whether to go on with the next.
    using Refusal = std::function<bool(size_t position, const Error& error)>;

    static constexpr std::string_view idIndexName = "_id_";

    static std::optional<Collection> find(Sqlite& connection, const Namespace& name);
    static Collection findOrCreate(Sqlite& connection, const Namespace& name);
    static std::vector<std::string> listNames(Sqlite& connection, std::string_view database);

    /// Differs from that of an earlier collection of the same name.
    int64_t getId() const { return m_id; }
    /// Those being built too: a query may use only those that are ready.
    const std::vector<Index>& getIndexes() const { return m_indexes; }

    int64_t count() const;
    /// What the documents take in bytes of BSON, with what the entries of its indexes take as stored; nothing for a
    /// collection that does not exist.
    static int64_t countBytes(Sqlite& connection, const Namespace& name);
    /// Visits the documents in natural order or its reverse, beginning behind the given record.
    void scan(std::optional<RecordId> after, bool backwards, const Visitor& visit) const;
    /// The visitor's answer, or true when the record is gone.
    bool read(RecordId record, const Visitor& visit) const;
    /// Appends the records of the index entries in a range, in the order of their keys.
    void lookUp(const KeyRange& range, std::vector<RecordId>& records) const;

    /// Stores a document that begins with its "_id". Unless the storage itself fails, an error changes nothing.
    /// Returns the bytes that the document and its index entries add to `countBytes`.
    int64_t insert(Document document);
    /// Stores documents as `insert` would one after the other, but several in each statement. `refuse` learns of each
    /// that is not stored, in their order; once it answers false, nothing more is stored. Returns how many are stored.
    /// A document whose bytes, with its index entries, exceed what is left of `room` is refused with `beyondRoom`;
    /// `room` shrinks by those of each other document.
    int64_t insertAll(std::span<const Document> documents, const Refusal& refuse, int64_t& room,
                      const Error& beyondRoom);
    /// After an error in this and the following functions the transaction must be abandoned. Returns the bytes that
    /// the change adds to `countBytes`, negative for what it gives back.
    int64_t replace(RecordId record, Document before, Document after);
    void remove(RecordId record, Document document);
    /// Within its database.
    void rename(const Namespace& name);
    /// The collection is gone at once; its documents and entries are left to `removeLeftovers`.
    void drop();
    /// Creates and fills the index in this transaction, which only suits a collection that is still empty.
    void createIndex(std::string_view name, Document pattern, bool isUnique);
    /// Creates an index that covers no document yet, and returns its ID for `buildIndex`.
    int64_t beginIndex(std::string_view name, Document pattern, bool isUnique);
    /// Adds the entries of further documents to an index being built, until the slice is over. Returns whether the
    /// index is ready. Throws the duplicate key that stops the build of a unique index, and IndexBuildAborted when
    /// the index is gone.
    bool buildIndex(int64_t indexId, const TimeSlice& slice);
    /// Its entries are left to `removeLeftovers`.
    void dropIndex(std::string_view name);
    void dropIndex(int64_t indexId);

    /// Removes, until the slice is over, the documents and entries of what was dropped. Returns whether all are gone.
    static bool removeLeftovers(Sqlite& connection, const TimeSlice& slice);
    /// Drops the indexes whose build an earlier process left unfinished.
    static void abandonBuilds(Sqlite& connection);

private:
    Collection(Sqlite& connection, Namespace name, int64_t id);

    void addBytes(int64_t bytes);
    void addEntryBytes(const Index& index, int64_t bytes);
    RecordId firstRecord() const;
    RecordId lastPossibleRecord() const;
    RecordId nextRecord();
    void makeEntries(const Index& index, RecordId record, Document document, std::vector<std::string>& keys) const;
    void addEntries(Index& index, RecordId record, Document document, const std::vector<std::string>& keys);
    void removeEntries(RecordId record, const std::vector<std::string>& keys);
    void leaveEntries(const Index& index);
    bool writePending(std::span<const Document> documents, const Refusal& refuse, int64_t& stored);

    Sqlite* m_connection;
    Namespace m_name;
    int64_t m_id;
    std::vector<Index> m_indexes;
    RecordId m_lastRecord = 0;
    /// The entries of the document being inserted, for each index. A member, so that its memory is used again.
    std::vector<std::vector<std::string>> m_newEntries;

    /// Documents of `insertAll` whose entries are made but not yet written.
    struct Pending {
        size_t position;
        RecordId record;
    };
    std::vector<Pending> m_pending;
    /// For each index: the keys of the pending documents with their records, and whether one has several keys.
    std::vector<std::vector<std::pair<std::string, RecordId>>> m_pendingEntries;
    std::vector<bool> m_pendingMultikey;
    std::vector<int64_t> m_pendingEntryBytes;
};

/// The document as it is stored: with its "_id", or a new one, in front. Uses the buffer if that is a change.
/// Throws when the document is too large or its "_id" is not allowed.
Document toStoredForm(Document document, std::string& buffer);

} // namespace bv::docserver
