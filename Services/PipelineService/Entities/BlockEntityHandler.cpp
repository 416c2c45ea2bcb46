/*
 * Builds the picker with the blocks that can be placed in a pipeline and sends it to the user
 * interface, and reads the blocks and connections of a pipeline from the model. Both searches use
 * one folder helper, which lists the names, resolves them to entity information and prefetches the
 * documents before the entities are read one by one. The results are keyed by entity id and hold
 * the entities through shared pointers.
 */
#include "PipelineService/Entities/BlockEntityHandler.h"

#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Pipelines/EntityBlockDatabaseAccess.h"
#include "BVBlockEntities/Pipelines/EntityBlockDisplay.h"
#include "BVBlockEntities/Pipelines/EntityBlockFileWriter.h"
#include "BVBlockEntities/Pipelines/EntityBlockPython.h"
#include "BVBlockEntities/Pipelines/EntityBlockRefinement.h"
#include "BVBlockEntities/Pipelines/EntityBlockStorage.h"
#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "PipelineService/Application/Application.h"

namespace bv::pipeline {

namespace {

// Creates a block just to ask for its class name and headline, so the type needs a default
// constructor as well as a static getIconName.
template <class Block>
void addItem(GraphicsPickerCollectionCfg& collection)
{
    const Block block;
    collection.addItem(block.getClassName(), block.createBlockHeadline(), "Images/" + Block::getIconName());
}

// An empty folder and a failed lookup both give an empty list, so callers cannot tell them apart
// and simply find nothing.
std::list<EntityInformation> readFolder(const std::string& folder)
{
    const std::list<std::string> names = ModelServiceAPI::getListOfFolderItems(folder, false);
    std::list<EntityInformation> entities;
    if (names.empty() || !ModelServiceAPI::getEntityInformation(names, entities))
        return {};
    Application::instance().prefetchDocumentsFromStorage(entities);
    return entities;
}

} // namespace

GraphicsPickerCollectionPackage BlockEntityHandler::buildPickerPackage()
{
    GraphicsPickerCollectionPackage package;
    package.setPickerKey("PipelineService");
    GraphicsPickerCollectionCfg control("Control Blocks", "Control Blocks");
    GraphicsPickerCollectionCfg database("Database", "Database");
    GraphicsPickerCollectionCfg visualization("Visualization", "Visualization");
    GraphicsPickerCollectionCfg customized("Customized Blocks", "Customized Blocks");
    addItem<EntityBlockPython>(customized);
    addItem<EntityBlockDatabaseAccess>(database);
    addItem<EntityBlockDisplay>(visualization);
    addItem<EntityBlockStorage>(database);
    addItem<EntityBlockFileWriter>(database);
    addItem<EntityBlockRefinement>(database);
    // The child collections are moved, so their items have to be complete before this point.
    control.addChildCollection(std::move(database));
    control.addChildCollection(std::move(visualization));
    package.addCollection(std::move(control));
    package.addCollection(std::move(customized));
    return package;
}

void BlockEntityHandler::fillPicker()
{
    // Without a connection to the user interface nothing is sent, and this is not treated as an
    // error.
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    JsonDocument document = makeRequest("UI.GraphicsPicker.Fill");
    document.add(keys::graphics::Package, buildPickerPackage());
    document.getWriter().addMembersOf(Application::instance().getBasicServiceInformation());
    std::string reply;
    ui->sendMessage(true, document, reply);
}

Blocks BlockEntityHandler::findBlocks(const std::string& pipelineName) const
{
    Blocks blocks;
    for (const EntityInformation& information : readFolder(pipelineName + "/" + m_blockFolderName)) {
        std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(information);
        // The cast also gives null if no entity was read, so that case is skipped together with
        // entities of other types.
        if (!dynamic_cast<EntityBlock*>(entity.get()))
            continue;
        const UID id = entity->getEntityID();
        // Ownership passes from the unique to the shared pointer. The static cast suffices because
        // the dynamic cast above has established the type.
        blocks[id] = std::shared_ptr<EntityBlock>(static_cast<EntityBlock*>(entity.release()));
    }
    return blocks;
}

Connections BlockEntityHandler::findConnections(const std::string& pipelineName) const
{
    Connections connections;
    for (const EntityInformation& information : readFolder(pipelineName + "/" + m_connectionFolderName)) {
        // Compared before reading, so that entities of other types are not loaded just to be
        // discarded.
        if (information.getEntityType() != EntityBlockConnection::className())
            continue;
        std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(information);
        auto* const connection = dynamic_cast<EntityBlockConnection*>(entity.get());
        if (!connection)
            continue;
        // Gives up ownership so that the shared pointer in the next line can take it; without this
        // the connection would be deleted twice.
        entity.release();
        connections[connection->getEntityID()] = std::shared_ptr<EntityBlockConnection>(connection);
    }
    return connections;
}

} // namespace bv::pipeline
