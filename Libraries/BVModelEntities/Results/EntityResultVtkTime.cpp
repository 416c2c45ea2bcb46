/*
 * Keeps a field over time as references to one document for each step, with the times beside them.
 * IDs, versions and times lie in three parallel sequences, matched by position, and no document is
 * loaded here.
 */
#include "BVModelEntities/Results/EntityResultVtkTime.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

#include <stdexcept>

BV_REGISTER_ENTITY(EntityResultVtkTime);

void EntityResultVtkTime::setTimeData(std::string quantityName, const EntityVersions& steps, std::list<double> times)
{
    // Checked before any member changes, so a refused call leaves the earlier steps in place.
    if (steps.size() != times.size())
        throw std::invalid_argument("A result over time needs one time for each of its steps.");
    m_quantityName = std::move(quantityName);
    m_times = std::move(times);
    m_stepIDs.clear();
    m_stepVersions.clear();
    // Each pair is split over two vectors: (7, 1) and (9, 2) become 7, 9 and 1, 2. `getDataList`
    // joins them again.
    for (const auto& [id, version] : steps) {
        m_stepIDs.push_back(id);
        m_stepVersions.push_back(version);
    }
    setModified();
}

EntityVersions EntityResultVtkTime::getDataList() const
{
    EntityVersions steps;
    for (size_t step = 0; step < m_stepIDs.size(); ++step)
        steps.emplace_back(m_stepIDs[step], m_stepVersions[step]);
    return steps;
}

void EntityResultVtkTime::describeFields(StoredFields& fields)
{
    fields.required("quantityName", m_quantityName);
    fields.required("vtkDataID", m_stepIDs).required("vtkDataVersion", m_stepVersions).required("vtkDataTime", m_times);
    // `getDataList` indexes the versions by the number of IDs and so relies on equal lengths.
    fields.sameLength(m_stepIDs, m_stepVersions, m_times);
    describeResultType(fields);
    fields.required("scaleFactor", m_scaleFactor);
}
