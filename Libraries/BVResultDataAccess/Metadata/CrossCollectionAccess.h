#pragma once

#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVResultDataAccess/Export.h"

#include <memory>
#include <string>

class EntityMetadataCampaign;
class EntityMetadataSeries;

/// Reads the campaign and series entities of another project, which the model service names. The process's DataBase
/// stays on its own project, so other threads can go on using it.
class BV_RESULT_DATA_ACCESS_EXPORT CrossCollectionAccess {
public:
    CrossCollectionAccess(std::string collectionName, std::string modelServiceURL);

    /// Null unless the project has exactly one.
    std::shared_ptr<EntityMetadataCampaign> getMeasurementCampaignMetadata() const;
    /// A series that cannot be found is logged and left out.
    std::list<std::shared_ptr<EntityMetadataSeries>> getMeasurementMetadata() const;

private:
    EntityVersions InquireMetadataEntityIdentifier(const std::string& className) const;

    std::string m_collectionName;
    std::string m_modelServiceURL;
};
