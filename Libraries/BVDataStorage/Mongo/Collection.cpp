/*
 * Runs the operations of one collection through the C driver. Reads and writes make an Opened,
 * which pairs the calling thread's connection with the driver's collection handle and goes when
 * the operation returns. Results that are read step by step go into a Cursor, which keeps the
 * connection for itself. In contrast, distinct, createIndex and drop send a command through the
 * Database and need no collection handle.
 */
#include "BVDataStorage/Mongo/Collection.h"

#include "BVDataStorage/Mongo/Database.h"
#include "BVDataStorage/Mongo/Native.h"

#include <deque>

namespace bv::mongo {

using bson::NativeView;

namespace {

// Options that are not set are left out, so that the server's defaults hold: a limit of 0 means no
// limit.
bson::Document toDocument(const FindOptions& options)
{
    bson::Builder builder;
    if (!options.projection.isEmpty())
        builder.append("projection", options.projection);
    if (!options.sort.isEmpty())
        builder.append("sort", options.sort);
    if (!options.hint.isEmpty())
        builder.append("hint", options.hint);
    if (options.skip > 0)
        builder.append("skip", options.skip);
    if (options.limit > 0)
        builder.append("limit", options.limit);
    // Replies of the full 16 MiB take fresh memory on both sides, which costs more than the additional requests.
    builder.append("batchSize", 5000);
    return builder.extract();
}

// The driver's functions for updateOne, updateMany and replaceOne take the same arguments, so the
// caller just passes the one to run.
template <class Function>
UpdateResult update(Function function, mongoc_collection_t* collection, bson::View filter, bson::View change,
                    Upsert upsert)
{
    const bson::Document reply = call(function, collection, NativeView(filter), NativeView(change),
                                      NativeView(bson::document("upsert", upsert == Upsert::Yes)));
    // A count that the reply lacks is taken as 0.
    const auto count = [&reply](std::string_view key) { return reply[key].getOr<int64_t>(0); };
    return {count("matchedCount"), count("modifiedCount"), count("upsertedCount")};
}

/// The driver ends the process when it is asked to read a collection without a name, which a request can name.
const std::string& nonEmpty(const std::string& name)
{
    if (name.empty())
        throw Exception("No collection is named");
    return name;
}

} // namespace

/// The driver's handle of the collection on the calling thread's connection, for one operation.
class Collection::Opened {
public:
    explicit Opened(const Collection& collection)
        : connection(collection.m_client.getConnection()),
          m_handle(mongoc_client_get_collection(connection.get(), collection.m_databaseName.c_str(),
                                                nonEmpty(collection.m_name).c_str()))
    {}

    // Lets a temporary Opened stand as a driver argument; it lives until the whole call has
    // returned.
    operator mongoc_collection_t*() const { return m_handle.get(); }

    // Declared before the handle, so that it is set first and released last: the handle must not
    // outlive its connection. Public because cursors share it.
    const std::shared_ptr<mongoc_client_t> connection;

private:
    Handle<mongoc_collection_t, mongoc_collection_destroy> m_handle;
};

Collection::Collection(Client client, std::string databaseName, std::string name)
    : m_client(std::move(client)), m_databaseName(checkedName(std::move(databaseName))),
      m_name(checkedName(std::move(name)))
{}

bson::Value Collection::insertOne(bson::View document) const
{
    const bson::Element id = document["_id"];
    // Calls itself once at most, since the built document has an "_id". The temporary builder
    // keeps the viewed bytes alive until the inner call returns.
    if (!id)
        return insertOne(bson::Builder().append("_id", bson::ObjectId::generate()).appendAll(document).getView());

    call(mongoc_collection_insert_one, Opened(*this), NativeView(document), nullptr);
    return id;
}

void Collection::insertMany(std::span<const bson::Document> documents) const
{
    // An empty list succeeds without a connection being opened.
    if (documents.empty())
        return;

    // A deque leaves its elements in place as it grows, so pointers taken from earlier views stay
    // valid. A vector could move the views.
    std::deque<NativeView> views;
    std::vector<const _bson_t*> pointers;
    for (const bson::Document& document : documents)
        pointers.push_back(views.emplace_back(document));
    call(mongoc_collection_insert_many, Opened(*this), pointers.data(), pointers.size(), nullptr);
}

void Collection::checkInsertable(bson::View document)
{
    constexpr size_t maxByteCount = 16 << 20;
    // A document of exactly 16 << 20 = 16,777,216 bytes still passes.
    if (document.getByteCount() > maxByteCount)
        throw Exception("The document is too large for a collection");

    // The same as the driver makes before it inserts.
    const auto checks = BSON_VALIDATE_UTF8 | BSON_VALIDATE_UTF8_ALLOW_NULL | BSON_VALIDATE_EMPTY_KEYS;
    bson_error_t error{};
    if (!bson_validate_with_error(NativeView(document), static_cast<bson_validate_flags_t>(checks), &error))
        throw Exception(std::string("The document is not valid: ") + error.message);
}

Cursor Collection::find(bson::View filter, const FindOptions& options) const
{
    const Opened collection(*this);
    // The collection handle is destroyed on return, while the cursor lives on with its share of
    // the connection.
    return Cursor(collection.connection, mongoc_collection_find_with_opts(collection, NativeView(filter),
                                                                          NativeView(toDocument(options)), nullptr));
}

std::optional<bson::Document> Collection::findOne(bson::View filter, FindOptions options) const
{
    options.limit = 1;
    // The cursor's constructor has already fetched the first document, so no step is needed.
    // Nothing found leaves m_current empty.
    return find(filter, options).m_current;
}

int64_t Collection::count(bson::View filter) const
{
    bson_error_t error{};
    const int64_t count =
        mongoc_collection_count_documents(Opened(*this), NativeView(filter), nullptr, nullptr, nullptr, &error);
    // The driver returns -1 for a failure, which keeps it apart from a count of 0.
    if (count < 0)
        throwError(error);
    return count;
}

// All values arrive in a single reply, not through a cursor, so together they must fit into one
// BSON document of at most 16 MiB.
bson::Array Collection::distinct(std::string_view key, bson::View filter) const
{
    const bson::Document command = bson::document("distinct", m_name, "key", key, "query", filter);
    return m_client.getDatabase(m_databaseName).runCommand(command)["values"].get<bson::Array>();
}

Cursor Collection::aggregate(bson::ArrayView stages) const
{
    const Opened collection(*this);
    // The driver takes the stages as a document with a "pipeline" member.
    const bson::Document pipeline = bson::document("pipeline", stages);
    return Cursor(collection.connection,
                  mongoc_collection_aggregate(collection, MONGOC_QUERY_NONE, NativeView(pipeline), nullptr, nullptr));
}

UpdateResult Collection::updateOne(bson::View filter, bson::View change, Upsert upsert) const
{
    return update(mongoc_collection_update_one, Opened(*this), filter, change, upsert);
}

UpdateResult Collection::updateMany(bson::View filter, bson::View change) const
{
    return update(mongoc_collection_update_many, Opened(*this), filter, change, Upsert::No);
}

// The replacement is a whole document; the driver refuses update operators such as "$set" here,
// which updateOne and updateMany work with.
UpdateResult Collection::replaceOne(bson::View filter, bson::View replacement, Upsert upsert) const
{
    return update(mongoc_collection_replace_one, Opened(*this), filter, replacement, upsert);
}

int64_t Collection::deleteOne(bson::View filter) const
{
    return call(mongoc_collection_delete_one, Opened(*this), NativeView(filter), nullptr)["deletedCount"].getInt64();
}

int64_t Collection::deleteMany(bson::View filter) const
{
    return call(mongoc_collection_delete_many, Opened(*this), NativeView(filter), nullptr)["deletedCount"].getInt64();
}

void Collection::createIndex(bson::View keys, bson::View options) const
{
    bson::Builder index(options);
    index.append("key", keys);
    // The server requires a name for an index. Without one from the caller it is derived from the
    // keys: {"a": 1, "b": -1} gives "a_1_b_-1".
    if (!options.contains("name")) {
        const Handle<char, bson_free> name(mongoc_collection_keys_to_index_string(NativeView(keys)));
        if (!name)
            throw Exception("The index keys are not valid");
        index.append("name", name.get());
    }
    m_client.getDatabase(m_databaseName)
        .runCommand(bson::document("createIndexes", m_name, "indexes", bson::array(index)));
}

std::vector<bson::Document> Collection::listIndexes() const
{
    const Opened collection(*this);
    // The cursor is read to its end here, so the caller gets plain documents that are not bound to
    // this thread.
    return Cursor(collection.connection, mongoc_collection_find_indexes_with_opts(collection, nullptr)).toVector();
}

void Collection::drop() const
{
    try {
        m_client.getDatabase(m_databaseName).runCommand(bson::document("drop", m_name));
    } catch (const Exception& error) {
        // The collection was not there, so the goal is reached. Other errors go on to the caller
        // unchanged.
        if (error.getCode() != NamespaceNotFound)
            throw;
    }
}

} // namespace bv::mongo
