#pragma once

#include "BVModelEntities/ResultTables/EntityResultTable.h"

#include <string>
#include <utility>
#include <vector>

/// A preview of categorised data. It remembers which versions of which selection ranges it shows.
class BV_MODEL_ENTITIES_EXPORT EntityParameterizedDataPreviewTable : public EntityResultTable<std::string> {
public:
    BV_ENTITY_CLASS(EntityParameterizedDataPreviewTable);

    /// The entity ID and the version of a selection range.
    using Range = std::pair<bv::UID, bv::UID>;

    using EntityResultTable::EntityResultTable;

    /// Does not mark the entity modified.
    void AddRangeToPreviewStatus(const Range& range);
    std::vector<Range> GetLastStatusOfPreview() const;

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::vector<bv::UID> m_rangeIDs;
    std::vector<bv::UID> m_rangeVersions;
};
