/*
 * Remembers what a preview shows as two parallel lists, the IDs of the ranges and their versions,
 * and pairs them up again on request. Both lists are stored along with the fields of the result
 * table.
 */
#include "BVModelEntities/DataImport/EntityParameterizedDataPreviewTable.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityParameterizedDataPreviewTable);

void EntityParameterizedDataPreviewTable::AddRangeToPreviewStatus(const Range& range)
{
    m_rangeIDs.push_back(range.first);
    m_rangeVersions.push_back(range.second);
}

std::vector<EntityParameterizedDataPreviewTable::Range>
EntityParameterizedDataPreviewTable::GetLastStatusOfPreview() const
{
    std::vector<Range> ranges;
    // Pairs are rebuilt by index up to the length of the ID list, so both lists must stay equally
    // long.
    for (size_t index = 0; index < m_rangeIDs.size(); ++index)
        ranges.emplace_back(m_rangeIDs[index], m_rangeVersions[index]);
    return ranges;
}

void EntityParameterizedDataPreviewTable::describeFields(StoredFields& fields)
{
    EntityResultTable::describeFields(fields);
    fields.required("selectionRangesIDs", m_rangeIDs).required("selectionRangesVersions", m_rangeVersions);
    fields.sameLength(m_rangeIDs, m_rangeVersions);
}
