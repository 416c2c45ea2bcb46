/*
 * Answers the commands that create, drop and list collections and indexes. Each handler first
 * checks the login's right, then works on the SQLite store through a `Transaction` that it must
 * commit, or reads through a `Snapshot`. After a committed drop, `removeLeftovers` runs once that
 * transaction has ended. Index builds span many transactions, so code there looks the collection
 * up anew each time and must expect it to be gone.
 */
#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Commands/Command.h"
#include "DocumentServer/Commands/StorageBound.h"

#include <algorithm>

namespace bv::docserver {

namespace {

Collection requireCollection(Sqlite& connection, const Namespace& name)
{
    std::optional<Collection> collection = Collection::find(connection, name);
    if (!collection)
        throw Error(codes::NamespaceNotFound, "ns does not exist: ", name.toString());
    // The move is needed because returning a dereferenced optional would copy the collection.
    return std::move(*collection);
}

void create(const Request& request, Builder&)
{
    const Namespace name = request.getNamespace();
    // Either right is enough. Insert is only asked about, so a login that has neither is refused
    // for lacking CreateCollection.
    if (!request.session.login.allows(Action::Insert, name))
        request.authorize(Action::CreateCollection, name);

    Transaction transaction(request.getStore(), request.getDurability());
    // `findOrCreate` accepts a collection that exists, so the error has to be raised before it.
    // Both run in one transaction, so the answer still holds when the collection is made.
    if (Collection::find(transaction.getConnection(), name))
        throw Error(codes::NamespaceExists, "Collection ", name.toString(), " already exists.");
    Collection::findOrCreate(transaction.getConnection(), name);
    transaction.commit();
}

void drop(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::DropCollection);
    {
        Transaction transaction(request.getStore(), request.getDurability());
        std::optional<Collection> collection = Collection::find(transaction.getConnection(), name);
        // Dropping what does not exist is no error: the reply gets no fields, and there is nothing
        // to commit or clean up.
        if (!collection)
            return;
        // The index count must be taken before the drop.
        reply.addInteger("nIndexesWas", collection->getIndexes().size()).addString("ns", name.toString());
        collection->drop();
        transaction.commit();
    }
    request.getStore().removeLeftovers(request.getDurability());
}

void listCollections(const Request& request, Builder& reply)
{
    const Namespace database{std::string(request.database), ""};
    request.authorize(Action::ListCollections, database);

    std::vector<std::string> entries;
    for (const std::string& name :
         Collection::listNames(Snapshot(request.getStore()).getConnection(), request.database)) {
        Builder entry;
        entry.addString("name", name).addString("type", "collection");
        if (!request.body["nameOnly"].asFlag())
            entry.open("options").close().open("info").addBool("readOnly", false).close();
        // Entries are finished into strings here, so the cursor does not need the snapshot, and
        // later batches show the collections as they were now.
        entries.push_back(entry.finish());
    }
    request.replyWithCursor(reply,
                            {filtered(fromList(std::move(entries)), Filter::parse(request.getDocument("filter"))),
                             {database.database, "$cmd.listCollections"},
                             Action::ListCollections,
                             database});
}

// Comparing order keys makes {a: 1} equal to {a: 1.0}, while {a: 1, b: 1} and {b: 1, a: 1} differ,
// because members are written in their order. The result points into the collection's own list, so
// it must be used before that list changes.
const Index* findByPattern(const Collection& collection, Document pattern)
{
    for (const Index& index : collection.getIndexes())
        if (keyOf(Document(index.patternBytes).asValue()) == keyOf(pattern.asValue()))
            return &index;
    return nullptr;
}

/// Returns the ID of the index to build: a new one, or the same one that another client is building.
std::optional<int64_t> ensureIndex(Collection& collection, Document definition)
{
    constexpr size_t maxIndexes = 64;
    // "background" and "v" are accepted but have no effect here.
    definition.allowOnly("key name unique background v", "index option");
    const Document pattern = definition.require("key").asDocument();
    const std::string_view name = definition.require("name").asString();
    const bool isUnique = definition["unique"].asFlag();
    // An index named "*" could not be dropped by its name, since `selectIndexes` takes that to
    // mean all.
    if (pattern.isEmpty() || name.empty() || name == "*")
        throw Error(codes::CannotCreateIndex, "An index needs a key and a name");

    if (const Index* same = findByPattern(collection, pattern)) {
        // The ID index matches by its key alone. For others, name and uniqueness must agree too:
        // if a_1 exists and is not unique, asking for a unique a_1 gives IndexKeySpecsConflict,
        // and asking for the same key under another name gives IndexOptionsConflict.
        if (same->name != Collection::idIndexName && (same->name != name || same->isUnique != isUnique))
            throw Error(same->name == name ? codes::IndexKeySpecsConflict : codes::IndexOptionsConflict,
                        "Index already exists with a different name or options: ", same->name);
        return same->isReady() ? std::nullopt : std::optional(same->id);
    }
    // No index has this key if we get here, so an equal name must belong to another key.
    if (std::ranges::count(collection.getIndexes(), name, &Index::name) > 0)
        throw Error(codes::IndexKeySpecsConflict, "An existing index has the same name but another key: ", name);
    // Indexes that are still being built count towards the limit as well.
    if (collection.getIndexes().size() == maxIndexes)
        throw Error(codes::CannotCreateIndex, "The collection has too many indexes");
    return collection.beginIndex(name, pattern, isUnique);
}

size_t countReadyIndexes(const Collection& collection)
{
    return std::ranges::count_if(collection.getIndexes(), &Index::isReady);
}

/// Returns whether all are ready. The entries count for the collection's owners as they are made.
bool buildIndexes(const Request& request, const Namespace& name, const std::vector<int64_t>& indexes)
{
    // One call does one time slice of work in a transaction of its own. `createIndexes` repeats it
    // until all are ready, and other writers get their turn in between.
    Transaction transaction(request.getStore(), request.getDurability());
    Sqlite& connection = transaction.getConnection();
    std::optional<Collection> collection = Collection::find(connection, name);
    // A drop can come between two slices, so the lookup of an earlier slice proves nothing.
    if (!collection)
        throw Error(codes::IndexBuildAborted, "The collection was dropped while its indexes were being built");
    const int64_t bytesBefore = Collection::countBytes(connection, name);
    const TimeSlice slice;
    bool areReady = true;
    for (const int64_t index : indexes)
        areReady = areReady && collection->buildIndex(index, slice);
    // Only the growth in this slice is charged, and the check comes before the commit.
    StorageBound(request, name).checkWritten(connection, Collection::countBytes(connection, name) - bytesBefore);
    transaction.commit();
    return areReady;
}

void dropIndexes(const Request& request, const Namespace& name, const std::vector<int64_t>& indexes)
{
    {
        Transaction transaction(request.getStore(), request.getDurability());
        // If the collection is gone, so are its indexes, and nothing is left to do.
        if (std::optional<Collection> collection = Collection::find(transaction.getConnection(), name)) {
            for (const int64_t index : indexes)
                collection->dropIndex(index);
            transaction.commit();
        }
    }
    request.getStore().removeLeftovers(request.getDurability());
}

/// Registers the indexes in one transaction, and fills them in many, so that a large collection holds up no other
/// writer. Until then, queries do not use them. A build that fails removes the indexes that this request began.
void createIndexes(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::CreateIndex);
    const std::vector<Document> definitions = request.getBatch("indexes");

    std::vector<int64_t> building;
    // `building` also takes in unfinished indexes that another client began. `begun` has just
    // those added here, because a failure must not remove the work of others.
    std::vector<int64_t> begun;
    {
        Transaction transaction(request.getStore(), request.getDurability());
        // This must be looked up before `findOrCreate`, after which the collection always exists.
        reply.addBool("createdCollectionAutomatically", !Collection::find(transaction.getConnection(), name));
        Collection collection = Collection::findOrCreate(transaction.getConnection(), name);
        reply.addInteger("numIndexesBefore", countReadyIndexes(collection));
        const size_t existing = collection.getIndexes().size();
        for (const Document definition : definitions)
            if (const std::optional<int64_t> index = ensureIndex(collection, definition))
                building.push_back(*index);
        // New indexes stand at the end of the list. If there were 2, one of them unfinished, and
        // the request names that one and a new one, `building` gets both and `begun` only the
        // index at position 2. A definition given twice is registered once, as the second finds
        // the first by its key.
        for (size_t index = existing; index < collection.getIndexes().size(); ++index)
            begun.push_back(collection.getIndexes()[index].id);
        transaction.commit();
    }

    try {
        while (!buildIndexes(request, name, building)) {
        }
    } catch (const StorageError&) {
        throw;
    } catch (const Error&) {
        dropIndexes(request, name, begun);
        throw;
    }

    std::optional<Collection> collection = Collection::find(Snapshot(request.getStore()).getConnection(), name);
    // Another client may have dropped the collection since the last slice, which counts as 0.
    reply.addInteger("numIndexesAfter", collection ? countReadyIndexes(*collection) : 0);
}

std::vector<std::string> describeIndexes(const Collection& collection)
{
    std::vector<std::string> entries;
    for (const Index& index : collection.getIndexes()) {
        // Unfinished indexes are hidden, in line with the counts in the replies of
        // `createIndexes`.
        if (!index.isReady())
            continue;
        Builder entry;
        entry.addInteger("v", 2).add("key", Document(index.patternBytes).asValue()).addString("name", index.name);
        // The ID index is listed without "unique", even if it is marked so.
        if (index.isUnique && index.name != Collection::idIndexName)
            entry.addBool("unique", true);
        entries.push_back(entry.finish());
    }
    return entries;
}

void listIndexes(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::ListIndexes);
    auto entries = describeIndexes(requireCollection(Snapshot(request.getStore()).getConnection(), name));
    request.replyWithCursor(reply, {fromList(std::move(entries)), name, Action::ListIndexes, name});
}

/// The names that a key pattern, a name, a list of names or "*" stands for.
std::vector<std::string> selectIndexes(const Collection& collection, const Value& selection)
{
    // The names are copied because the caller drops indexes while it goes through them, which
    // changes the collection's list.
    std::vector<std::string> names;
    if (selection.type == Type::Document) {
        const Index* index = findByPattern(collection, selection.asDocument());
        if (!index)
            throw Error(codes::IndexNotFound, "can't find an index with that key");
        names.push_back(index->name);
    } else if (selection.type == Type::Array) {
        for (const Member& element : selection.asArray())
            names.emplace_back(element.value.asString());
    } else if (selection.asString() == "*") {
        for (const Index& index : collection.getIndexes())
            if (index.name != Collection::idIndexName)
                names.push_back(index.name);
    } else {
        names.emplace_back(selection.asString());
    }
    return names;
}

void dropIndexes(const Request& request, Builder& reply)
{
    const Namespace name = request.authorize(Action::DropIndex);
    {
        Transaction transaction(request.getStore(), request.getDurability());
        Collection collection = requireCollection(transaction.getConnection(), name);
        reply.addInteger("nIndexesWas", countReadyIndexes(collection));
        // All selected indexes go in one transaction, so they are committed together.
        for (const std::string& index : selectIndexes(collection, request.body.require("index")))
            collection.dropIndex(index);
        transaction.commit();
    }
    request.getStore().removeLeftovers(request.getDurability());
}

// The audience only asks for a user. Which collections that user may touch is decided in the
// handlers, so a new command here needs its own `authorize` call.
constexpr Command catalogCommandTable[] = {
    {"create", create, Audience::Users, ""},
    {"drop", drop, Audience::Users, ""},
    {"listCollections", listCollections, Audience::Users, "filter nameOnly cursor"},
    {"createIndexes", createIndexes, Audience::Users, "indexes"},
    {"listIndexes", listIndexes, Audience::Users, "cursor"},
    {"dropIndexes", dropIndexes, Audience::Users, "index"},
};

} // namespace

std::span<const Command> catalogCommands()
{
    return catalogCommandTable;
}

} // namespace bv::docserver
