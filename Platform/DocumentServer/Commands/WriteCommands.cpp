/*
 * Carries out the commands that insert, update and delete documents, and reports failures per
 * statement instead of failing the whole command. Work is committed in time slices, so a batch is
 * not atomic: what earlier slices stored stays when a later one fails. Inserts go to the
 * collection in groups. Updates and deletions share one path, which finds the matching records in
 * a snapshot and then tests and changes them in write transactions. Counts grow only after a
 * commit, so that the reply tells what is really stored.
 */
#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Commands/StorageBound.h"
#include "DocumentServer/Query/Update.h"
#include "DocumentServer/Runtime/Log.h"
#include "DocumentServer/Storage/TimeSlice.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace bv::docserver {

namespace {

/// The statements of a batch that failed. An ordered batch ends with its first failure.
class WriteErrors {
public:
    // A batch is ordered unless the request says otherwise: a missing "ordered" counts as true.
    explicit WriteErrors(const Request& request)
        : m_isOrdered(!request.body["ordered"] || request.body["ordered"].asFlag())
    {}

    void add(size_t statement, const Error& error) { m_errors.emplace(statement, error); }
    // Drops the failures from this statement on, for a slice that was rolled back and whose
    // outcome no longer holds.
    void forgetFrom(size_t statement) { m_errors.erase(m_errors.lower_bound(statement), m_errors.end()); }
    bool endsBatch() const { return m_isOrdered && !m_errors.empty(); }

    void write(Builder& reply) const
    {
        // Bounds the texts, not the entries: once the reply has reached 1 MiB, further errors keep
        // their index and code but get an empty message. A large unordered batch can fail in up to
        // as many places as it has documents.
        constexpr size_t roomForMessages = 1024 * 1024;
        if (m_errors.empty())
            return;
        reply.openArray("writeErrors");
        for (const auto& [statement, error] : m_errors) {
            reply.open({}).addInteger("index", statement).addInteger("code", error.getCode().number);
            reply.addString("errmsg", reply.getSize() < roomForMessages ? error.what() : "").close();
        }
        reply.close();
    }

private:
    bool m_isOrdered;
    std::map<size_t, Error> m_errors;
};

void insert(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::Insert);
    const StorageBound bound(request);
    const std::vector<Document> documents = request.getBatch("documents");
    const Durability durability = request.getDurability();
    WriteErrors errors(request);
    int64_t total = 0;

    // Returns how far it came.
    const auto insertSlice = [&](size_t next) {
        constexpr size_t groupSize = 256;
        Transaction transaction(request.getStore(), durability);
        Collection collection = Collection::findOrCreate(transaction.getConnection(), name);
        const TimeSlice slice;
        // Counted inside the transaction, so that it includes what the earlier slices of this
        // batch have committed.
        int64_t room = bound.findRoom(transaction.getConnection());
        const Error beyondRoom = bound.makeRefusal();
        // One buffer for each place in a group, because a stored form may lie in its buffer until
        // the group is inserted. They are used again for the next group.
        std::vector<std::string> buffers(groupSize);
        std::vector<Document> group;
        std::vector<size_t> positions;
        // The collection counts within the group, the client within the batch. If documents 0 to 2
        // form the first group and document 3 is refused, member 0 of the next group is document
        // 4. The result tells the collection whether to go on.
        const auto refuse = [&](size_t member, const Error& error) {
            errors.add(positions[member], error);
            return !errors.endsBatch();
        };
        int64_t inserted = 0;
        do {
            // The collection takes a group at a time, up to the first document that is refused before it gets there.
            group.clear();
            positions.clear();
            std::optional<std::pair<size_t, Error>> refusal;
            for (; next < documents.size() && group.size() < groupSize; ++next) {
                try {
                    group.push_back(toStoredForm(documents[next], buffers[group.size()]));
                    positions.push_back(next);
                } catch (const Error& error) {
                    // Steps past the refused document, or the next group would begin with it again
                    // and the loop would not end.
                    refusal.emplace(next++, error);
                    break;
                }
            }
            inserted += collection.insertAll(group, refuse, room, beyondRoom);
            // Reported only after the group before it has been inserted. If one of those documents
            // fails in an ordered batch, that is the first failure, and this later one must not
            // appear beside it.
            if (refusal && !errors.endsBatch())
                errors.add(refusal->first, refusal->second);
        } while (next < documents.size() && !errors.endsBatch() && !slice.isOver());
        // Also reached when documents were refused: those accepted before them stay stored. The
        // total grows only afterwards, so a commit that throws adds nothing to it.
        transaction.commit();
        total += inserted;
        return next;
    };

    size_t done = 0;
    try {
        while (done < documents.size() && !errors.endsBatch())
            done = insertSlice(done);
    } catch (const StorageError& error) {
        // Nothing of the last slice is stored, and the client must learn exactly which documents are.
        log(error.what());
        // The slice threw before it could return, so `done` is still its first document. If a
        // slice that began at 512 fails, errors noted from 512 on are dropped and the storage
        // error takes their place: for document 512 alone in an ordered batch, for each one from
        // 512 on in an unordered batch.
        errors.forgetFrom(done);
        for (; done < documents.size() && !errors.endsBatch(); ++done)
            errors.add(done, error);
    }
    errors.write(reply.addInteger("n", total));
}

/// What a batch of updates or deletions has committed so far.
struct Counts {
    int64_t matched = 0;
    int64_t changed = 0;
};

/// One statement of an update or deletion: does something to the documents that match its query.
class Modification {
public:
    /// Returns whether it changed the document. The connection is that of the transaction.
    using Change = std::function<bool(Sqlite&, Collection&, RecordId, Document)>;

    Modification(const Request& request, Document statement, Change change, Counts& counts)
        : m_store(request.getStore()), m_name(request.getNamespace()),
          m_durability(request.getDurability()), m_query{Filter::parse(statement.require("q").asDocument())},
          m_change(std::move(change)), m_counts(counts)
    {}

    /// Searches in a snapshot, where a long scan holds up nobody, and tests each match again when changing it.
    /// Returns whether a document matched.
    bool run(bool all)
    {
        const int64_t matchedBefore = m_counts.matched;
        for (;;) {
            // The snapshot is a temporary that ends with this statement, so it is no longer open
            // when the transactions below begin. Only record IDs are kept, which is why each
            // record is read and tested again.
            const std::vector<RecordId> records = findRecords(Snapshot(m_store).getConnection(), all);
            // Each transaction takes as many records as fit into its time slice and hands back the
            // rest. A failure in a later slice leaves the earlier ones committed.
            for (std::span<const RecordId> rest = records; !rest.empty();) {
                Transaction transaction(m_store, m_durability);
                rest = changeSlice(transaction, rest);
            }
            // If another writer took all the matches away, there may be others by now.
            if (records.empty() || m_counts.matched > matchedBefore)
                return !records.empty();
        }
    }

    /// Inserts the document, unless a match has appeared since the search. Returns whether it did.
    bool insertUnlessMatched(Document document, const StorageBound& bound)
    {
        Transaction transaction(m_store, m_durability);
        // The search is repeated in the transaction that inserts, so that the test and the
        // insertion see the same state. Without it, two clients with the same upsert could both
        // insert.
        if (!findRecords(transaction.getConnection(), false).empty())
            return false;
        // The insertion runs first, as an argument, and gives the growth to check. A refusal
        // throws before the commit, so the document is not kept.
        bound.checkWritten(transaction.getConnection(),
                           Collection::findOrCreate(transaction.getConnection(), m_name).insert(document));
        transaction.commit();
        // An upsert counts as matched, and so appears in the reply's "n", but not as modified.
        ++m_counts.matched;
        return true;
    }

private:
    std::vector<RecordId> findRecords(Sqlite& connection, bool all) const
    {
        std::vector<RecordId> records;
        if (const std::optional<Collection> collection = Collection::find(connection, m_name))
            Search(m_query).resume(*collection, [&](RecordId record, Document) {
                records.push_back(record);
                // False ends the search after the first match, when only one document is wanted.
                return all;
            });
        return records;
    }

    /// Commits the changes to the first of the records, and returns the others.
    std::span<const RecordId> changeSlice(Transaction& transaction, std::span<const RecordId> records)
    {
        std::optional<Collection> collection = Collection::find(transaction.getConnection(), m_name);
        // The collection has been dropped since the search. Returning no rest ends this round, and
        // the caller searches again.
        if (!collection)
            return {};

        // Counts in a copy. If a change throws, the transaction is abandoned with the whole slice,
        // and the shared counts still tell only what was committed.
        Counts counts = m_counts;
        const TimeSlice slice;
        do {
            // A copy of the document, so that the change runs after the read has ended. It stays
            // empty if the document no longer matches; a BSON document itself is never empty, as
            // it has at least its length and a final zero byte.
            std::string match;
            collection->read(records.front(), [&](RecordId, Document document) {
                if (m_query.filter.matches(document))
                    match = document.getBytes();
                return true;
            });
            if (!match.empty()) {
                ++counts.matched;
                counts.changed += m_change(transaction.getConnection(), *collection, records.front(), Document(match));
            }
            records = records.subspan(1);
        } while (!records.empty() && !slice.isOver());

        transaction.commit();
        m_counts = counts;
        return records;
    }

    Store& m_store;
    Namespace m_name;
    Durability m_durability;
    Query m_query;
    Change m_change;
    Counts& m_counts;
};

template <typename Run>
WriteErrors runStatements(const Request& request, const std::vector<Document>& statements, const Run& run)
{
    WriteErrors errors(request);
    // An error is noted under the statement's index, and an unordered batch goes on with the next
    // one. In an ordered batch, the first error ends the loop.
    for (size_t index = 0; index < statements.size() && !errors.endsBatch(); ++index) {
        try {
            run(index, statements[index]);
        } catch (const Error& error) {
            errors.add(index, error);
        }
    }
    return errors;
}

/// Validates again, because a long path can nest a document more deeply than any message could.
Document toCheckedForm(const std::string& changed, std::string& buffer)
{
    return toStoredForm(Document::validate(changed), buffer);
}

/// Returns the document that an upsert inserted, or nothing.
std::string runUpdate(const Request& request, Document statement, Counts& counts)
{
    statement.allowOnly("q u upsert multi", "update option");
    if (statement["u"].type == Type::Array)
        refuse("kind of update", "pipeline");
    const Update update(statement.require("u").asDocument());
    const bool all = statement["multi"].asFlag();
    // A replacement describes one whole document, so it cannot be combined with "multi".
    if (all && update.isReplacement())
        throw Error(codes::FailedToParse, "multi update is not supported for replacement-style update");

    std::string buffer;
    const StorageBound bound(request);
    const auto change = [&](Sqlite& connection, Collection& collection, RecordId record, Document before) {
        const std::string changed = update.apply(before);
        const Document after = toCheckedForm(changed, buffer);
        // An update that leaves the bytes as they were writes nothing and needs no room. The
        // document then counts as matched but not as modified.
        if (after.getBytes() == before.getBytes())
            return false;
        bound.checkWritten(connection, collection.replace(record, before, after));
        return true;
    };

    Modification modification(request, statement, change, counts);
    // Goes round again when the insertion finds that a match has appeared meanwhile: the new
    // document is then updated instead. The loop ends with an update, with an insertion or with an
    // error.
    while (!modification.run(all) && statement["upsert"].asFlag()) {
        std::string created(toCheckedForm(update.makeNewDocument(statement["q"].asDocument()), buffer).getBytes());
        if (modification.insertUnlessMatched(Document(created), bound))
            return created;
    }
    return {};
}

void update(const Request& request, Builder& reply)
{
    request.authorize(Action::Update);
    const std::vector<Document> statements = request.getBatch("updates");
    // One upsert in the batch is enough to need the right to insert, whether or not it will
    // insert. The check comes before the first statement, so a denial leaves nothing half done.
    if (std::ranges::any_of(statements, [](Document statement) { return statement["upsert"].asFlag(); }))
        request.authorize(Action::Insert);

    Counts counts;
    bool hasUpserts = false;
    const WriteErrors errors = runStatements(request, statements, [&](size_t index, Document statement) {
        const std::string created = runUpdate(request, statement, counts);
        if (created.empty())
            return;
        // Opens the array with the first upsert, so that a reply without upserts has none. It
        // stays open while the following statements run, and nothing else may be added to the
        // reply until it is closed below.
        if (!std::exchange(hasUpserts, true))
            reply.openArray("upserted");
        reply.open({}).addInteger("index", index).add("_id", Document(created)["_id"]).close();
    });
    if (hasUpserts)
        reply.close();
    errors.write(reply.addInteger("n", counts.matched).addInteger("nModified", counts.changed));
}

void remove(const Request& request, Builder& reply)
{
    request.authorize(Action::Remove);
    // A removed document counts as changed, so the reply's "n" is the number of deletions.
    const auto change = [](Sqlite&, Collection& collection, RecordId record, Document document) {
        collection.remove(record, document);
        return true;
    };

    Counts counts;
    const WriteErrors errors = runStatements(request, request.getBatch("deletes"), [&](size_t, Document statement) {
        statement.allowOnly("q limit", "delete option");
        const int64_t limit = statement.require("limit").asInteger();
        if (limit != 0 && limit != 1)
            throw Error(codes::FailedToParse, "The limit of a deletion must be 0 or 1");
        // A limit of 0 deletes what matches, 1 only the first match found. Other values have been
        // refused above, as an error of this statement alone.
        Modification(request, statement, change, counts).run(limit == 0);
    });
    errors.write(reply.addInteger("n", counts.changed));
}

// No collection has a validator, so there is none to bypass.
constexpr Command writeCommandTable[] = {
    {"insert", insert, Audience::Users, "documents ordered bypassDocumentValidation"},
    {"update", update, Audience::Users, "updates ordered bypassDocumentValidation"},
    {"delete", remove, Audience::Users, "deletes ordered"},
};

} // namespace

std::span<const Command> writeCommands()
{
    return writeCommandTable;
}

} // namespace bv::docserver
