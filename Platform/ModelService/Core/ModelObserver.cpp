// Model: what entities ask of it. The topics have the answers.

#include "ModelService/Core/Model.h"
#include "ModelService/Topics/Views.h"

#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv::modelService {

void Model::sendMessageToViewer(JsonDocument& message, const EntityVersions& prefetch)
{
    m_client.send(message, prefetch);
}

void Model::requestVisualisation(UID entityID, VisualisationCfg& configuration)
{
    if (EntityBase* entity = m_tree.find(entityID); entity && !m_client.isMuted)
        topic<Views>().show(*entity, configuration);
}

void Model::requestVisualisationIfNeeded(UID entityID)
{
    topic<Views>().showIfOpen(entityID);
}

std::optional<std::string> Model::getProjectCollectionName(const std::string& projectName)
{
    if (projectName == m_application.getProjectName())
        return m_application.getCollectionName();
    return std::nullopt;
}

} // namespace bv::modelService
