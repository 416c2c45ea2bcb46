#pragma once

#include "BVCore/Types/UID.h"
#include "BVCore/Variable/Variable.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVResultDataAccess/Export.h"

#include <vector>

/// The stored document of one data point:
///
///     {"Series": 7, "Quantity": 9, "<UID of a parameter>": 1e9, ..., "Values": [0.5, -0.5]}
///
/// A point with several entries, as that of a matrix, has "Values_0", "Values_1" and so on in place of "Values".
class BV_RESULT_DATA_ACCESS_EXPORT QuantityContainer {
public:
    /// The name of the entry of that index. Without one, or with all bits set, that of a single entry.
    static std::string getFieldName(uint32_t index = UINT32_MAX);
    static bool isValueField(std::string_view key);

    /// Throws for a complex parameter value, and unless there is one value for each UID.
    QuantityContainer(bv::UID seriesIndex, const bv::UIDList& parameterUIDs,
                      const std::vector<bv::Variable>& parameterValues, bv::UID quantityIndex);

    /// Each adds one entry. A complex number, and several values, are stored as an array.
    void addValue(const bv::Variable& value);
    void addValue(const std::list<bv::Variable>& values) { m_entries.emplace_back(values.begin(), values.end()); }
    int64_t getValueArraySize() const { return std::ssize(m_entries); }

    /// Moves the entries into the document.
    bv::bson::Builder& getMongoDocument();

private:
    bv::bson::Builder m_document;
    std::vector<std::vector<bv::Variable>> m_entries;
};
