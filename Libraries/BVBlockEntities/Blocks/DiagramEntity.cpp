/*
 * Builds the viewer messages and stored fields common to diagram elements. Derived classes fill in
 * the action and the package or ID key, then send the request themselves. The editor's name is
 * worked out from the entity's current name at each call and not stored, so it follows a change of
 * name. When reading a document without a picker key, the derived class calls
 * restorePickerKeyIfMissing.
 */
#include "BVBlockEntities/Blocks/DiagramEntity.h"

#include "BVBlockEntities/Blocks/BlockConfigurationHelper.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/State/ModelServiceState.h"

namespace bv {

std::string DiagramEntity::getGraphicsSceneName() const
{
    return BlockConfigurationHelper::getGraphicSceneName(getName(), m_packageChildName);
}

void DiagramEntity::createNavigationTreeEntry()
{
    JsonDocument message = createViewerMessage(actions::tree::AddContainer);
    sendToViewer(message);
}

bool DiagramEntity::isModelRunning() const
{
    // Without an observer the model counts as not running, so an element then gets no further than
    // the tree.
    return getObserver() && getObserver()->getModelServiceState().isRunning();
}

void DiagramEntity::displayMessage(const std::string& text) const
{
    JsonDocument message;
    message.add(keys::Action, actions::ui::DisplayMessage).add(keys::ui::Message, text);
    sendToViewer(message);
}

// Names no editor itself: the package has to carry the scene's name, as the one from EntityBlock
// does.
JsonDocument DiagramEntity::createAddRequest(std::string_view action, const Serializable& package)
{
    JsonDocument request;
    request.add(keys::Action, action)
        .add(keys::graphics::VisualizationConfig, VisualisationCfg())
        .add(keys::graphics::Package, package);
    return request;
}

JsonDocument DiagramEntity::createRemoveRequest(std::string_view action, std::string_view idKey) const
{
    JsonDocument request;
    // The caller passes the key for the ID, since items and other elements are named by different
    // keys; EntityBlock uses the one for items.
    request.add(keys::Action, action).add(idKey, getEntityID()).add(keys::graphics::EditorName, getGraphicsSceneName());
    return request;
}

void DiagramEntity::describeFields(StoredFields& fields)
{
    fields.required("GraphicPackageChildName", m_packageChildName)
        .optional("GraphicsPickerKey", m_graphicsPickerKey)
        .optional("IsHidden", m_hidden);
}

void DiagramEntity::restorePickerKeyIfMissing(bson::View document, const std::string& className, std::string_view kind)
{
    // Tests for presence and not for content, so a key stored as empty text stays empty.
    if (document.contains("GraphicsPickerKey"))
        return;
    const std::list<std::string> owners = getServicesForCallback(Editing);
    if (owners.empty()) {
        BV_LOG_AS(className + "::readSpecificDataFromDataBase", WARNING_LOG,
                  kind << " entity has no GraphicsPickerKey and no callback service set { \"ID\": " << getEntityID()
                       << ", \"Name\": \"" << getName() << "\" }");
    }
    // With services "A" and "B" the key becomes "A"; with none it becomes "Model", after the
    // warning.
    m_graphicsPickerKey = owners.empty() ? "Model" : owners.front();
}

} // namespace bv
