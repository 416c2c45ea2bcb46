/*
 * Records what entities report or request, and answers them from values that a test has set
 * beforehand. Nothing is forwarded or carried out. Lookups that find no entry answer with an empty
 * optional or a null pointer, as for an unknown project, scene or entity.
 */
#include "Support/Project/RecordingObserver.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCore/Json/JsonGetters.h"

namespace bv::test {

RecordingObserver::RecordingObserver()
{
    // The running state and the open project are set here, so that a test has to change
    // serviceState only for other cases.
    serviceState = ModelServiceState::Running;
    serviceState.setProjectIsOpen(true);
}

std::vector<std::string> RecordingObserver::getActions() const
{
    std::vector<std::string> actions;
    for (const ViewerMessage& message : messages)
        actions.push_back(message.action);
    return actions;
}

void RecordingObserver::sendMessageToViewer(JsonDocument& message, const EntityVersions& prefetch)
{
    // The action is stored apart from the content, so that getActions can compare sequences
    // without reading JSON again.
    messages.push_back({json::getString(message, keys::Action), message, prefetch});
}

void RecordingObserver::requestConfigForModelDialog(LibraryElementSelectionCfg& selection)
{
    selections.push_back(selection);
}

std::string RecordingObserver::requestLibraryElement(LibraryElementRequest& request)
{
    libraryRequests.push_back(request);
    // Every request gets the same reply, whatever it asks for. It is empty until a test sets it.
    return libraryReply;
}

void RecordingObserver::requestVisualisation(UID entityID, VisualisationCfg& configuration)
{
    visualisations.emplace_back(entityID, configuration);
}

std::optional<std::string> RecordingObserver::getProjectCollectionName(const std::string& projectName)
{
    const auto found = collectionsByProject.find(projectName);
    // A project mapped to an empty name still gives a value, unlike one that is not in the map.
    return found == collectionsByProject.end() ? std::nullopt : std::optional(found->second);
}

const GraphicsItemMap* RecordingObserver::getGraphicsItemMap(const std::string& sceneName) const
{
    const auto found = itemMapsByScene.find(sceneName);
    return found == itemMapsByScene.end() ? nullptr : found->second;
}

EntityBase* RecordingObserver::getTopoEntity(UID entityID)
{
    const auto found = topologyEntities.find(entityID);
    return found == topologyEntities.end() ? nullptr : found->second;
}

} // namespace bv::test
