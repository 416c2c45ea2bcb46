/*
 * Assembles filters, projections and arrays as BSON documents. Variables pass through one
 * conversion that accepts numbers, booleans and text and throws for the rest, while values that
 * are BSON already are appended as they are.
 */
#include "BVDataStorage/Queries/QueryBuilder.h"

using namespace bv;

namespace DataStorageAPI {

namespace {

// The branch is chosen at compile time for each type the variable can hold, so a type without a
// BSON form still compiles and throws only when such a value is really met.
bson::Value toBson(const Variable& variable)
{
    return variable.visit([&variable]<class T>(const T& value) -> bson::Value {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
            return value;
        else
            throw std::invalid_argument("A value of the type \"" + variable.getTypeName() + "\" cannot be queried.");
    });
}

} // namespace

bson::Document QueryBuilder::GenerateFilterQuery(const std::string& name, bson::View value)
{
    return bson::document(name, value);
}

bson::Document QueryBuilder::GenerateFilterQuery(const std::string& name, const Variable& value)
{
    return bson::document(name, toBson(value));
}

bson::Document QueryBuilder::GenerateFilterQuery(const std::string& name, const std::list<Variable>& values)
{
    bson::ArrayBuilder entries;
    for (const Variable& value : values)
        entries.append(toBson(value));
    return bson::document(name, entries);
}

bson::Document QueryBuilder::GenerateSelectQuery(const std::vector<std::string>& names, bool includeId, bool include)
{
    bson::Builder projection;
    // The server returns "_id" unless it is excluded by name. Without names the projection stays
    // empty whatever includeId says, which returns whole documents.
    if (!names.empty() && !includeId)
        projection.append("_id", 0);
    for (const std::string& name : names)
        projection.append(name, include);
    return projection.extract();
}

bson::Document QueryBuilder::BuildBsonArray(const std::string& name, const std::list<Document>& documents)
{
    return bson::document(name, documents);
}

bson::Document QueryBuilder::AppendElementToQuery(bson::View query, const Members& members)
{
    // Works on a copy, so the query passed in stays as it is. The new members follow its own,
    // sorted by name as the map holds them.
    bson::Builder extended(query);
    for (const auto& [name, value] : members)
        extended.append(name, value);
    return extended.extract();
}

} // namespace DataStorageAPI
