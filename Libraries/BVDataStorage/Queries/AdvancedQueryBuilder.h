#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVDataStorage/Queries/QueryBuilder.h"

/// Turns the conditions that users write into filters. A condition that makes no sense throws a standard exception
/// whose text is meant for the user.
class BV_DATA_STORAGE_EXPORT AdvancedQueryBuilder : public DataStorageAPI::QueryBuilder {
public:
    using Comparison = bv::ValueComparisonDescription;

    /// The comparators that users choose from, and the server's operators for them. "Range" is made of two of them.
    static constexpr std::pair<std::string_view, std::string_view> m_mongoDBComparators[] = {
        {"<", "$lt"},
        {"<=", "$lte"},
        {">=", "$gte"},
        {">", "$gt"},
        {"=", "$eq"},
        {"!=", "$ne"},
        {Comparison::anyOf, "$in"},
        {Comparison::notAnyOf, "$nin"},
    };

    static Document connectWithAND(const std::list<Document>& filters) { return BuildBsonArray("$and", filters); }
    static Document connectWithOR(const std::list<Document>& filters) { return BuildBsonArray("$or", filters); }

    static Document createComparison(Comparison comparison);

    /// For callers that convert the values in between, the three steps below followed by this one do the same. Each
    /// operator takes one value, or a single operator all of them as an array.
    static Document createComparison(const std::string& fieldName, const std::list<std::string>& operators,
                                     const std::list<bv::Variable>& values);

    /// One operator, or two for a range, whose value is then reduced to its bounds.
    static std::list<std::string> extractMongoComparators(Comparison& comparison);
    static std::vector<bv::Variable> getListOfValuesFromString(const Comparison& comparison);
    /// The name, then "_" and the entry of a matrix, then "." and the position of a tuple's element.
    static std::string createFieldName(const Comparison& comparison);

private:
    static void noTupleAllowedCheck(const Comparison& comparison);
    static bool queryTargetsEntireTuple(const Comparison& comparison);
};
