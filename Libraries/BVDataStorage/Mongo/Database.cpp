/*
 * Sends commands to one database on the calling thread's connection. The connection is fetched
 * anew for every operation, so a Database holds no driver handle between calls. hasCollection and
 * createCollection build on the two operations before them.
 */
#include "BVDataStorage/Mongo/Database.h"

#include "BVDataStorage/Mongo/Native.h"

namespace bv::mongo {

Database::Database(Client client, std::string name) : m_client(std::move(client)), m_name(checkedName(std::move(name)))
{}

bson::Document Database::runCommand(bson::View command) const
{
    return call(mongoc_client_command_simple, m_client.getConnection().get(), m_name.c_str(), bson::NativeView(command),
                nullptr);
}

std::vector<std::string> Database::listCollectionNames(bson::View filter) const
{
    const auto connection = m_client.getConnection();
    // Declared after the connection and so destroyed before it, as the driver requires.
    const Handle<mongoc_database_t, mongoc_database_destroy> database(
        mongoc_client_get_database(connection.get(), m_name.c_str()));

    bson_error_t error{};
    // The list ends with a null pointer, so a database without collections still gives a list.
    // Null itself means failure.
    const Handle<char*, bson_strfreev> found(mongoc_database_get_collection_names_with_opts(
        database.get(), bson::NativeView(bson::document("filter", filter)), &error));
    if (!found)
        throwError(error);

    std::vector<std::string> names;
    for (char** name = found.get(); *name; ++name)
        names.emplace_back(*name);
    return names;
}

bool Database::hasCollection(std::string_view name) const
{
    return !listCollectionNames(bson::document("name", name)).empty();
}

void Database::createCollection(std::string_view name) const
{
    runCommand(bson::document("create", name));
}

} // namespace bv::mongo
