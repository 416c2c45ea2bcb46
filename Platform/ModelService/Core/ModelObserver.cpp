// Model: what entities ask of it. The topics have the answers.

#include "ModelService/Core/Model.h"
#include "ModelService/Diagrams/Diagrams.h"
#include "ModelService/Topics/DataLake.h"
#include "ModelService/Topics/OtherProjects.h"
#include "ModelService/Topics/Shelf.h"
#include "ModelService/Topics/Views.h"

#include "BVCore/Guards/CatchAll.h"

namespace bv::modelService {

// Answers what entities ask of their model by passing each question to the topic that knows, or to
// the client. The topics used here must have been added during setup, because looking up a missing
// one throws. Questions about project collections and campaigns, and the data lake configuration,
// are guarded: an exception there becomes an empty or default result and does not reach the
// entity.
void Model::sendMessageToViewer(JsonDocument& message, const EntityVersions& prefetch)
{
    if (!topic<Diagrams>().holdsBack(message))
        m_client.send(message, prefetch);
}

void Model::connectionChanged(EntityBase* entity)
{
    topic<Diagrams>().noteChange(*entity);
}

const GraphicsItemMap* Model::getGraphicsItemMap(const std::string& sceneName) const
{
    return topic<Diagrams>().getItemMap(sceneName);
}

void Model::requestConfigForModelDialog(LibraryElementSelectionCfg& selection)
{
    topic<Shelf>().offerElements(selection);
}

std::string Model::requestLibraryElement(LibraryElementRequest& request)
{
    return topic<Shelf>().fetchElement(request);
}

void Model::requestVisualisation(UID entityID, VisualisationCfg& configuration)
{
    // An unknown ID, or a client that is muted, makes the request end silently.
    if (EntityBase* entity = m_tree.find(entityID); entity && !m_client.isMuted)
        topic<Views>().show(*entity, configuration);
}

void Model::requestVisualisationIfNeeded(UID entityID)
{
    topic<Views>().showIfOpen(entityID);
}

std::optional<std::string> Model::getProjectCollectionName(const std::string& projectName)
{
    std::optional<std::string> collection;
    // On failure the result stays without a value, which is all the entity learns of it.
    catchAll("Model::getProjectCollectionName",
             [&] { collection = topic<OtherProjects>().findCollection(projectName); });
    return collection;
}

std::optional<MetadataCampaign> Model::getMetadataCampaign(const std::string& projectName, std::string& collectionName)
{
    std::optional<MetadataCampaign> campaign;
    catchAll("Model::getMetadataCampaign", [&] {
        // The name is written to the caller's variable before the campaign is read. So it may be
        // filled although no campaign is returned, and callers must go by the returned optional.
        collectionName = topic<OtherProjects>().findCollection(projectName);
        campaign = topic<DataLake>().readCampaign(collectionName);
    });
    return campaign;
}

DataLakeAccessCfg Model::createDataLakeAccessConfig(const MetadataCampaign& campaign, const std::string& collectionName,
                                                    const DataLakeQueryCfg& query)
{
    DataLakeAccessCfg access;
    // A failed translation yields a default-constructed configuration.
    catchAll("Model::createDataLakeAccessConfig",
             [&] { access = DataLake::translate(campaign, collectionName, query); });
    return access;
}

} // namespace bv::modelService
