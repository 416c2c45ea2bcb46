#pragma once

#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace bv::datasetImport {

/// The range selections of one level of a classification: series metadata, then parameters, then quantities. A copy
/// copies the chain and its lists; the range selections themselves are shared.
struct ClassificationLevel {
    using Category = EntityParameterizedDataCategorization::DataCategorie;

    ClassificationLevel() = default;
    ClassificationLevel(const ClassificationLevel& other)
        : next(other.next ? std::make_unique<ClassificationLevel>(*other.next) : nullptr), ranges(other.ranges),
          category(other.category)
    {}
    ClassificationLevel& operator=(ClassificationLevel other)
    {
        std::swap(next, other.next);
        std::swap(ranges, other.ranges);
        std::swap(category, other.category);
        return *this;
    }
    ClassificationLevel(ClassificationLevel&&) = default;

    std::unique_ptr<ClassificationLevel> next;
    std::list<std::shared_ptr<EntityTableSelectedRanges>> ranges;
    Category category = Category::NotSet;
};

/// How a metadata file describes one column or row of its table. Each field is either absent or set.
struct IndexDefinition {
    std::optional<std::string> name;
    /// Lower case, with "int" and "integer" as "int32" and "long" as "int64".
    std::optional<std::string> dataType;
    std::optional<std::string> unit;
    /// Lower case; "parameter" and "quantity" mean something.
    std::optional<std::string> classification;
};

/// The column and row definitions of one CSV file, by the index of the column or row in the whole table, header
/// included, counted from 0.
struct TableDefinitions {
    std::map<uint32_t, IndexDefinition> columnDefinitions;
    std::map<uint32_t, IndexDefinition> rowDefinitions;
    /// Set when the metadata file has such a member, even an empty one.
    bool hasColumnDefinitions = false;
    bool hasRowDefinitions = false;

    /// Whether some definition of the columns (or rows) has this classification, in any letter case.
    bool hasClassification(const std::string& classification, bool columns) const;
};

} // namespace bv::datasetImport
