/*
 * Sets up a scene container that is shown as a graphics view, and hands the client an editor
 * package with the scene's picker key. The key and the flags are stored through describeFields.
 * Loading adds a fallback for documents that have no key.
 */
#include "BVModelEntities/General/EntityGraphicsScene.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityGraphicsScene);

namespace {

// Shared by describeFields and the check on loading, which must look for the same name.
constexpr char c_scenePickerKey[] = "GraphicsPickerKey";

} // namespace

EntityGraphicsScene::EntityGraphicsScene(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                         ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    setDefaultSelectChildren(false);
    addDefaultVisualizationTypes(bv::VisualisationTypes::GraphicsView);
}

std::unique_ptr<bv::GraphicsNewEditorPackage> EntityGraphicsScene::getGraphicsEditorPackage()
{
    auto package = std::make_unique<bv::GraphicsNewEditorPackage>(getName(), getName());
    package->setPickerKey(m_graphicsPickerKey);
    return package;
}

void EntityGraphicsScene::describeFields(StoredFields& fields)
{
    fields.optional(c_scenePickerKey, m_graphicsPickerKey)
        .optional("SceneFlags", m_sceneFlags, !m_sceneFlags.isEmpty());
}

void EntityGraphicsScene::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityContainer::readSpecificDataFromDataBase(document, entityMap);
    if (document.contains(c_scenePickerKey))
        return;

    // The first service registered for editing stands in for the missing key, and "Model" does if
    // there is none. The member is assigned directly, without the changeField call of the setter.
    const std::list<std::string> owners = getServicesForCallback(Editing);
    m_graphicsPickerKey = owners.empty() ? "Model" : owners.front();
    if (owners.empty()) {
        BV_LOG_WARNING("Graphics scene entity has no GraphicsPickerKey and no owning service set { \"ID\": "
                       << getEntityID() << ", \"Name\": \"" << getName() << "\" }. Defaulting to Model");
    }
}
