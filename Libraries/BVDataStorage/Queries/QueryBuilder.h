#pragma once

#include "BVCore/Variable/Variable.h"
#include "BVDataStorage/Bson/Value.h"

#include <list>
#include <map>

namespace DataStorageAPI {

/// Builds filters and projections. A complex number or none has no form in a filter and throws std::invalid_argument.
class BV_DATA_STORAGE_EXPORT QueryBuilder {
public:
    using Document = bv::bson::Document;
    using Members = std::map<std::string, bv::bson::Value>;

    /// Matches the documents that have all of these members.
    static Document GenerateFilterQuery(const Members& members) { return AppendElementToQuery({}, members); }

    /// All three give {name: value}.
    static Document GenerateFilterQuery(const std::string& name, bv::bson::View value);
    static Document GenerateFilterQuery(const std::string& name, const bv::Variable& value);
    static Document GenerateFilterQuery(const std::string& name, const std::list<bv::Variable>& values);

    /// Includes or excludes the named members. Without names, documents are returned whole, "_id" included.
    static Document GenerateSelectQuery(const std::vector<std::string>& names, bool includeId, bool include = true);

    /// Gives {name: [documents]}.
    static Document BuildBsonArray(const std::string& name, const std::list<Document>& documents);

    static Document AppendElementToQuery(bv::bson::View query, const Members& members);
};

} // namespace DataStorageAPI
