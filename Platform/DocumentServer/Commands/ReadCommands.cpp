/*
 * Runs the commands that read: find, count, distinct and aggregate, and those that continue or end
 * a cursor. A read checks the right to the collection, turns the request into a Query, and wraps
 * the collection's source in further sources that skip, limit, filter, group or project. Documents
 * flow through that chain when it is produced against a snapshot, either at once or batch by batch
 * through a cursor that the backend keeps between requests. An aggregation that ends in $out
 * writes its documents to a collection of its own first, which then replaces the target in one
 * transaction.
 */
#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Commands/StorageBound.h"
#include "DocumentServer/Execution/Grouping.h"
#include "DocumentServer/Runtime/Log.h"
#include "DocumentServer/Storage/TimeSlice.h"

#include <mutex>
#include <random>

namespace bv::docserver {

namespace {

Query makeQuery(const Request& request, Document filter)
{
    Query query{Filter::parse(filter)};
    // An empty document as the hint counts as none. Any other hint is wrapped as a field, so that
    // its type is kept along with its bytes.
    if (const Value hint = request.body["hint"]; hint && hint.bytes != Document().getBytes())
        query.hint = Builder().add("hint", hint).finish();
    return query;
}

// $natural asks for the order of storage and so cannot be combined with other keys; a negative
// number reverses it. Anything else is a pattern of keys.
void setOrder(Query& query, Document sort)
{
    if (const Value natural = sort["$natural"]) {
        sort.allowOnly("$natural", "order beside $natural");
        query.reverseNaturalOrder = natural.asInteger() < 0;
    } else {
        query.order = KeyPattern(sort);
    }
}

/// Applies the request's "skip" and "limit".
SourcePtr openWindow(const Request& request, const Namespace& name, Query query)
{
    const int64_t skip = request.getCount("skip").value_or(0);
    const int64_t limit = request.getCount("limit").value_or(0);
    // The query must yield the skipped documents too: skip 20 and limit 10 ask it for 30. Zero
    // sets no bound. Neither count is negative, so the unsigned sum cannot overflow.
    query.maxResults = limit > 0 ? static_cast<uint64_t>(skip) + limit : 0;

    SourcePtr source = fromCollection(name, std::move(query));
    // Skipping must come before limiting. With skip 20 and limit 10 the result is documents 21 to
    // 30; the other way round nothing would be left.
    if (skip > 0)
        source = skipped(std::move(source), skip);
    return limit > 0 ? limited(std::move(source), limit) : std::move(source);
}

void find(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::Find);
    Query query = makeQuery(request, request.getDocument("filter"));
    setOrder(query, request.getDocument("sort"));
    query.allowsDiskUse = request.body["allowDiskUse"].asFlag();

    SourcePtr source = openWindow(request, name, std::move(query));
    // The projection comes last, so the filter and the order can still use fields that it leaves
    // out.
    if (const Document projection = request.getDocument("projection"); !projection.isEmpty())
        source = projected(std::move(source), Projection(projection));
    // The action and the namespace go along with the cursor, so that getMore can check the same
    // right again.
    request.replyWithCursor(reply, {std::move(source), name, Action::Find, name});
}

void count(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::Find);
    Query query = makeQuery(request, request.getDocument("query"));
    Snapshot snapshot(request.getStore());

    int64_t total = 0;
    // Only a request that nothing narrows may use the collection's own count; a "skip" or "limit",
    // even of zero, takes the other way. There, 25 matches with skip 20 and limit 10 count as 5. A
    // collection that does not exist counts as 0.
    if (query.filter.matchesEverything() && query.hint.empty() && !request.body["skip"] && !request.body["limit"]) {
        if (const auto collection = Collection::find(snapshot.getConnection(), name))
            total = collection->count();
    } else {
        openWindow(request, name, std::move(query))->produce(snapshot.getConnection(), [&](Document) {
            ++total;
            return true;
        });
    }
    reply.addInteger("n", total);
}

void distinct(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::Find);
    const FieldPath path(request.body.require("key").asString());

    // Values with equal keys are one value, of which the first seen is kept. The map also puts the
    // reply in the order of the keys.
    std::map<std::string, std::pair<Type, std::string>> values;
    HeldMemory::Share memory("distinct");
    size_t size = 0;
    const auto add = [&](const Value& value) {
        constexpr size_t elementOverhead = 9;
        // Only a value that is present and new adds to the size. Two distinct values of 4 bytes
        // make 2 * (4 + 9) = 26, for which 52 bytes are claimed below.
        if (value && values.try_emplace(keyOf(value), value.type, value.bytes).second)
            size += value.bytes.size() + elementOverhead;
        // Checked with each value, so that a result too large for a reply fails while it is being
        // collected.
        if (size > maxDocumentSize)
            throw Error(codes::BSONObjectTooLarge, "The distinct values are larger than 16 MiB");
        // Each value is held twice: as its key and as itself.
        memory.resize(2 * size);
    };
    // An array counts as its elements, one level deep: [1, [2]] adds 1 and [2].
    const auto addValueOrElements = [&](const Value& value) {
        if (value.type != Type::Array)
            add(value);
        else
            for (const Member& element : value.getContent())
                add(element.value);
        return false;
    };
    // The temporary snapshot lives until the end of the full expression, so the whole run reads
    // from it.
    fromCollection(name, makeQuery(request, request.getDocument("query")))
        ->produce(Snapshot(request.getStore()).getConnection(), [&](Document document) {
            path.anyValue(document.asValue(), addValueOrElements);
            return true;
        });

    reply.openArray("values");
    for (const auto& [key, value] : values)
        reply.add({}, {value.first, value.second});
    reply.close();
}

std::vector<Member> listStages(Document pipeline)
{
    constexpr size_t maxStages = 1000;
    std::vector<Member> stages;
    for (const Member& element : pipeline) {
        // The count before and after shows how many fields the element had: {} adds none and {
        // $skip: 1, $limit: 2 } adds two, and both are refused. The bound is checked in each
        // round, so an overlong pipeline stops at its 1001st stage.
        const size_t before = stages.size();
        for (const Member& stage : element.value.asDocument())
            stages.push_back(stage);
        if (stages.size() != before + 1 || stages.size() > maxStages)
            throw Error(codes::FailedToParse, "A pipeline holds up to 1000 stages of exactly one field each");
    }
    return stages;
}

// Takes over the input and returns a source that wraps it, so stages run in the order in which
// they are added.
SourcePtr addStage(SourcePtr input, const Member& stage)
{
    const auto& [name, argument] = stage;
    if (name == "$match")
        return filtered(std::move(input), Filter::parse(argument.asDocument()));
    if (name == "$group")
        return grouped(std::move(input), argument.asDocument());
    // Skipping nothing is allowed, but a limit must be at least 1. Arguments out of range fall
    // through to the shared error below.
    if (name == "$skip" && argument.asInteger() >= 0)
        return skipped(std::move(input), argument.asInteger());
    if (name == "$limit" && argument.asInteger() > 0)
        return limited(std::move(input), argument.asInteger());
    if (name == "$skip" || name == "$limit")
        throw Error(codes::BadValue, "Invalid argument to ", name, ": ", argument.describe());
    // aggregate takes a final $out off the pipeline, so one that gets here stands too early.
    if (name == "$out")
        throw Error(codes::BadValue, "$out can only be the final stage in the pipeline");
    refuse("pipeline stage", name);
}

// A string names a collection in the request's own database; a document must give both "db" and
// "coll".
Namespace parseOutput(const Request& request, const Value& target)
{
    if (target.type == Type::String)
        return Namespace::checked(request.database, target.asString());
    const Document names = target.asDocument();
    names.allowOnly("db coll", "$out option");
    return Namespace::checked(names.require("db").asString(), names.require("coll").asString());
}

/// Where the output of one aggregation collects: a collection that nobody else names, and that is dropped unless it
/// takes the target's place.
class Staging {
public:
    // Creates the collection and copies the target's indexes in one transaction. They are copied
    // while the collection is still empty, so place has none left to build.
    Staging(const Request& request, const Namespace& target)
        : m_request(request), m_name{target.database, makeName()}
    {
        Transaction transaction(request.getStore(), request.getDurability());
        Sqlite& connection = transaction.getConnection();
        if (Collection::find(connection, m_name))
            throw Error(codes::OperationFailed, "The output of the aggregation has no collection of its own");
        Collection output = Collection::findOrCreate(connection, m_name);
        if (const std::optional<Collection> existing = Collection::find(connection, target))
            for (const Index& index : existing->getIndexes())
                if (index.name != Collection::idIndexName)
                    output.createIndex(index.name, Document(index.patternBytes), index.isUnique);
        transaction.commit();
    }

    ~Staging()
    {
        // A slice that failed is undone first, as it holds the writers' turn.
        m_output.reset();
        m_transaction.reset();
        // Once placed, the collection is the target itself and must stay.
        if (m_isPlaced)
            return;
        // Nothing may leave a destructor, least of all while another error unwinds the stack, so a
        // failure is only logged.
        try {
            Transaction transaction(m_request.getStore(), m_request.getDurability());
            if (std::optional<Collection> output = Collection::find(transaction.getConnection(), m_name))
                output->drop();
            transaction.commit();
        } catch (const std::exception& error) {
            log(concat({"The output of an aggregation was not removed. ", error.what()}));
        }
    }

    // A copy would drop the same collection a second time.
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    /// Stores the document; a slice of the output that is over is committed.
    void insert(Document document)
    {
        // The first document of each slice opens a transaction and finds the collection anew,
        // since other writers had their turn in between and may have dropped it.
        if (!m_transaction) {
            m_transaction.emplace(m_request.getStore(), m_request.getDurability());
            m_output = Collection::find(m_transaction->getConnection(), m_name);
            if (!m_output)
                throw Error(codes::QueryPlanKilled, "The output of the aggregation was dropped");
            m_slice.emplace();
        }
        m_output->insert(toStoredForm(document, m_buffer));
        // Asked after the insertion, so that each slice stores at least one document, however
        // short its time.
        if (m_slice->isOver())
            commit();
    }

    /// Replaces the target, with the indexes that it had at the start.
    void place(const Namespace& target)
    {
        // The last slice must be closed first, as the replacement has a transaction of its own.
        commit();
        // The check of the storage, the drop and the rename share one transaction, so a failure
        // leaves the old target in place. Only the growth counts: 30 MB that replace 50 MB add -20
        // MB.
        Transaction transaction(m_request.getStore(), m_request.getDurability());
        Sqlite& connection = transaction.getConnection();
        std::optional<Collection> output = Collection::find(connection, m_name);
        if (!output)
            throw Error(codes::QueryPlanKilled, "The output of the aggregation was dropped");
        // The output lies in a collection of nobody's until it takes the target's place.
        StorageBound(m_request, target)
            .check(connection, Collection::countBytes(connection, m_name) - Collection::countBytes(connection, target));
        if (std::optional<Collection> existing = Collection::find(connection, target))
            existing->drop();
        // The old target is dropped before this, which frees its name.
        output->rename(target);
        transaction.commit();
        // Set only after the commit; if that throws, the destructor still removes the collection.
        m_isPlaced = true;
    }

private:
    /// Nobody guesses it, and no other process has used it, not even one that ended before it could drop it.
    static std::string makeName()
    {
        // The generator is shared by all threads and changes with each call, so it needs the lock.
        static std::mutex mutex;
        static std::mt19937_64 random{std::random_device()()};
        const std::lock_guard lock(mutex);
        return concat({"tmp.agg_out.", std::to_string(random())});
    }

    // Does nothing if no slice is open, as when the last document ended one or there was no
    // output. If the commit throws, the transaction stays in place for the destructor to undo.
    void commit()
    {
        m_output.reset();
        if (m_transaction)
            m_transaction->commit();
        m_transaction.reset();
    }

    // The request is only referred to and must outlive this object.
    const Request& m_request;
    Namespace m_name;
    std::optional<Transaction> m_transaction;
    // Found through the transaction's connection, so it is let go before the transaction. Its
    // place after it among the members gives the same order on destruction.
    std::optional<Collection> m_output;
    std::optional<TimeSlice> m_slice;
    std::string m_buffer;
    bool m_isPlaced = false;
};

/// Replaces the target's documents, all or none, and keeps its indexes. The output is written in slices, between
/// which other writers have their turn, and takes the target's place at once.
void writeOutput(const Request& request, Source& source, const Namespace& target)
{
    // Replacing a collection both removes and adds documents, so both rights are needed, and they
    // are checked before anything is written.
    request.authorize(Action::Insert, target);
    request.authorize(Action::Remove, target);

    {
        Staging staging(request, target);
        // The snapshot sees the data from before the first slice, so the target may also be the source.
        source.produce(Snapshot(request.getStore()).getConnection(), [&](Document document) {
            staging.insert(document);
            return true;
        });
        staging.place(target);
    }
    // The block above has ended the staging by now, so none of its transactions is open. An error
    // skips this step.
    request.getStore().removeLeftovers(request.getDurability());
}

void aggregate(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::Find);
    const std::vector<Member> pipeline = listStages(request.body.require("pipeline").asArray());
    // A view that is trimmed at both ends below; the vector has to outlive it.
    std::span<const Member> stages = pipeline;

    Document firstFilter;
    // A leading $match becomes the query's own filter, so the collection is searched with it
    // rather than read whole and filtered afterwards.
    if (!stages.empty() && stages.front().name == "$match") {
        firstFilter = stages.front().value.asDocument();
        stages = stages.subspan(1);
    }
    const bool hasOutput = !stages.empty() && stages.back().name == "$out";

    SourcePtr source = fromCollection(name, makeQuery(request, firstFilter));
    // hasOutput counts as 0 or 1. Of $match, $group and $out, the first is gone already, which
    // leaves two stages, and first(2 - 1) adds just $group.
    for (const Member& stage : stages.first(stages.size() - hasOutput))
        source = addStage(std::move(source), stage);
    if (hasOutput) {
        writeOutput(request, *source, parseOutput(request, stages.back().value));
        // The documents went to the target, so the client gets a cursor over an empty list.
        source = fromList({});
    }
    request.replyWithCursor(reply, {std::move(source), name, Action::Find, name});
}

// Takes the cursor out of the store if the id, the namespace and the user's identity all fit. The
// caller then owns it: unless it is put back, it ends.
std::optional<Cursor> takeCursor(const Request& request, int64_t id, const Value& collection)
{
    const Namespace name{std::string(request.database), std::string(collection.asString())};
    return request.session.backend.cursors.take(id, name, request.session.login.getIdentity());
}

void getMore(const Request& request, Builder& reply)
{
    const int64_t id = request.getSubject().asInteger();
    // Missing and zero mean the same here: no bound on the number of documents.
    const int64_t batchSize = request.getCount("batchSize").value_or(0);
    std::optional<Cursor> cursor = takeCursor(request, id, request.body.require("collection"));
    if (!cursor)
        throw Error(codes::CursorNotFound, "cursor id ", std::to_string(id), " not found");
    // Rights may have changed since the cursor was opened. If they are denied, the cursor is gone,
    // as it was already taken out.
    request.authorize(cursor->action, cursor->resource);

    reply.open("cursor").addString("ns", cursor->name.toString()).openArray("nextBatch");
    const bool hasMore =
        cursor->fillBatch(Snapshot(request.getStore()).getConnection(), reply, batchSize > 0 ? batchSize : INT64_MAX);
    // A cursor with more to give goes back under the id that the client knows; an id of 0 says
    // that it is finished.
    reply.close().addInt64("id", hasMore ? request.session.backend.cursors.keep(std::move(*cursor), id) : 0).close();
}

void killCursors(const Request& request, Builder& reply)
{
    std::map<std::string_view, std::vector<int64_t>> outcomes;
    for (const Member& element : request.body.require("cursors").asArray()) {
        const int64_t id = element.value.asInteger();
        // Taking the cursor is what kills it, since the result is dropped at once.
        outcomes[takeCursor(request, id, request.getSubject()) ? "cursorsKilled" : "cursorsNotFound"].push_back(id);
    }
    // The reply has all four lists; the last two are always empty, as nothing is filed under them.
    for (const std::string_view outcome : {"cursorsKilled", "cursorsNotFound", "cursorsAlive", "cursorsUnknown"}) {
        reply.openArray(outcome);
        for (const int64_t id : outcomes[outcome])
            reply.addInt64({}, id);
        reply.close();
    }
}

// These commands need only a login here. The reading handlers check the right to the collection
// themselves, and killCursors reaches only cursors of the same identity.
constexpr Command readCommandTable[] = {
    {"find", find, Audience::Users,
     "filter projection sort skip limit hint batchSize singleBatch noCursorTimeout allowDiskUse"},
    {"getMore", getMore, Audience::Users, "collection batchSize"},
    {"killCursors", killCursors, Audience::Users, "cursors"},
    {"count", count, Audience::Users, "query skip limit hint"},
    {"distinct", distinct, Audience::Users, "key query"},
    {"aggregate", aggregate, Audience::Users, "pipeline cursor hint allowDiskUse"},
};

} // namespace

std::span<const Command> readCommands()
{
    return readCommandTable;
}

} // namespace bv::docserver
