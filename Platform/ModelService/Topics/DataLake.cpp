/*
 * Answers questions about stored measurement results for other topics and for services.
 * readCampaign() gathers the campaign and its series from this project or another, and translate()
 * combines such a campaign with a user's query into an access configuration. Independently of
 * both, getZoneEntities() searches this project's tree for the members of a zone and replies with
 * their descriptions.
 */
#include "ModelService/Topics/DataLake.h"

#include "ModelService/Core/ProjectType.h"
#include "ModelService/Topics/OtherProjects.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"
#include "BVModelEntities/Metadata/PropertyBundleProductMasterData.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv::modelService {

DataLake::DataLake(Model& model) : Topic(model)
{
    model.onService(actions::modelSession::GetZoneEntities, this, &DataLake::getZoneEntities);
}

std::optional<MetadataCampaign> DataLake::readCampaign(const std::string& collection) const
{
    // The project's own collection is served from the live tree; any other goes through
    // OtherProjects.
    const EntityBase* const dataset =
        collection == m_model.application().getCollectionName()
            ? m_model.tree().find(folders::Dataset)
            : m_model.topic<OtherProjects>().read(collection).getEntityFromName(folders::Dataset);
    const EntityMetadataCampaign* campaign = nullptr;
    std::list<EntityMetadataSeries*> allSeries;
    // Series may come before or after the campaign, so the whole dataset is walked before anything
    // is built. If there are several campaigns, the first one met is used, while the series of all
    // are gathered.
    for (EntityBase* entity : EntityTree::getChildren(dataset, true)) {
        if (auto* series = dynamic_cast<EntityMetadataSeries*>(entity))
            allSeries.push_back(series);
        else if (!campaign)
            campaign = dynamic_cast<const EntityMetadataCampaign*>(entity);
    }
    if (!campaign)
        return std::nullopt;
    return MetadataEntityInterface().createCampaign(campaign, allSeries);
}

DataLakeAccessCfg DataLake::translate(const MetadataCampaign& campaign, const std::string& collection,
                                      const DataLakeQueryCfg& query)
{
    // The accessor collects the partition and the query descriptions step by step, and
    // createConfig() then turns them into the result.
    DataLakeAccessor accessor;
    accessor.accessPartition(campaign, collection);
    accessor.createQueryDescriptionsSeries(query.getValueDescriptionSeriesMD(), query.getSeriesLabel());
    accessor.createQueryDescriptionsParameter(query.getValueDescriptionParameters());

    // The grid starts with a comparator and no value. Who leaves it so wants all values, but would select nothing.
    ValueComparisonDescription quantity = query.getValueDescriptionQuantities();
    if (quantity.getValue().empty())
        quantity.setComparator({});
    accessor.createQueryDescriptionQuantity(quantity);
    return accessor.createConfig();
}

/// Series name their zones themselves. Imported tables are raw data.
JsonDocument DataLake::getZoneEntities(const Request& request) const
{
    const ZoneTag zone = ZoneTagConverter::toZoneTag(request.text(keys::modelSession::Zone));
    // This flag defaults to false and narrows the imported tables only. Series and other entities
    // with master data are chosen by zone alone.
    const bool onlyForRefinement = request.flagOr(keys::modelSession::OnlyForRefinement, false);
    const PropertyBundleProductMasterData masterData;

    std::vector<EntityInformation> members;
    for (const EntityBase* entity : EntityTree::getChildren(&m_model.tree().getRoot(), true)) {
        const auto* const table = dynamic_cast<const EntityFileCSV*>(entity);
        // A table is judged by the first branch alone, so it is left out of zones other than raw
        // even if it carries master data. Other entities must have master data set before their
        // zone tags are read.
        if (table ? zone == ZoneTag::Raw && (!onlyForRefinement || table->getConsiderForRefinement())
                  : masterData.isAlreadySet(entity) &&
                        masterData.getSetProductMasterDataConfigurations(entity).zoneTags.contains(zone))
            members.emplace_back(entity);
    }
    JsonDocument reply;
    reply.add(keys::model::EntityInfo, members);
    return reply;
}

} // namespace bv::modelService
