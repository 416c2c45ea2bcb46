/*
 * Adds projects, containers, labels, documents, images and connections to the project diagram.
 * Each operation starts with beginAddition(), which finds or creates the folder and collects the
 * names in use. The element is then prepared, filled and stored, in this order, since storing
 * writes its state at that moment. All entities of one operation gather in the Addition and reach
 * the model in one call, including a new folder, coordinates and file contents.
 */
#include "ProjectTreeService/Diagram/EntityHandler.h"

#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Decorations/EntityBlockDecoLabel.h"
#include "BVBlockEntities/Decorations/EntityBlockImage.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalContainerItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalDocumentItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Files/EntityFileRawData.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVServiceFoundation/Model/ModelComponent.h"

namespace projectTree {

namespace {

constexpr char projectsFolder[] = "Projects";
constexpr char documentsFolder[] = "Documents";
constexpr char containerFolder[] = "Container";
constexpr char decorationsFolder[] = "Decorations";
constexpr char connectionsFolder[] = "Connections";

/// The name of the entity class for such files.
std::string documentTypeOf(bv::FileExtension::DefaultFileExtension kind)
{
    // The entity is created just to ask for its class name and is then discarded. A kind for which
    // the factory gives nothing counts as raw data.
    const std::unique_ptr<EntityBase> file = EntityFactory::instance().create(kind);
    return file ? file->getClassName() : EntityFileRawData::className();
}

} // namespace

void EntityHandler::addChildProject(const bv::ProjectInformation& project)
{
    Addition addition = beginAddition(projectsFolder);
    bv::EntityBlockHierarchicalProjectItem block;
    // Comes before the image is stored, because the block is named there as the owner of the image
    // data and needs its ID by then.
    prepareBlock(block, project.getProjectName(), EntityBase::Content, addition);
    block.setProjectInformation(project);

    std::vector<char> preview;
    // A project without a readable preview is still added, only without a centre image.
    if (ModelState::readProjectPreviewImage(project.getCollectionName(), preview, bv::ImageFileFormat::PNG)) {
        block.setCenterImage(*storeBytes(createEntityUID(), std::move(preview), block, addition.entities),
                             bv::ImageFileFormat::PNG);
    }
    storeElement(block, addition.entities);
    bv::ModelServiceAPI::addEntitiesToModel(addition.entities, "Added Child Project: " + project.getProjectName());
}

void EntityHandler::addContainer()
{
    Addition addition = beginAddition(containerFolder);
    bv::EntityBlockHierarchicalContainerItem block;
    // The base name is the same for each container; prepareElement makes a name from it that is
    // unique in the folder.
    prepareBlock(block, "Container", EntityBase::Content, addition);
    block.setTreeItemEditable(true);
    block.setTreeItemSelectChildren(false);
    storeElement(block, addition.entities);
    bv::ModelServiceAPI::addEntitiesToModel(addition.entities, "Added hierarchical container");
}

void EntityHandler::addLabel()
{
    Addition addition = beginAddition(decorationsFolder);
    bv::EntityBlockDecoLabel label;
    prepareBlock(label, "Label", EntityBase::Content, addition);
    label.setTreeItemEditable(true);
    label.setText("New Label");
    storeElement(label, addition.entities);
    bv::ModelServiceAPI::addEntitiesToModel(addition.entities, "Added label");
}

void EntityHandler::addDocuments(const std::vector<UploadedFile>& files)
{
    Addition addition = beginAddition(documentsFolder);
    // The files share one Addition, so they are named against the same list and reach the model
    // together.
    for (const UploadedFile& file : files)
        addDocument(file, addition);
    // Nothing is sent if the folder already existed and no file had a usable format.
    if (addition.entities.hasEntities())
        bv::ModelServiceAPI::addEntitiesToModel(addition.entities, "Added document");
}

void EntityHandler::addDocument(const UploadedFile& file, Addition& addition) const
{
    // A file without a recognised format is skipped, and the others are still added.
    const std::optional<UploadedFile::Format> format = file.getFileFormat();
    if (!format)
        return;
    std::vector<char> bytes = file.decode();

    bv::EntityBlockHierarchicalDocumentItem block;
    // The name keeps the extension: base name "notes" and extension "txt" give "notes.txt".
    // Documents register the editing callback, the other elements the content callback.
    prepareBlock(block, format->baseName + '.' + format->extension, EntityBase::Editing, addition);
    block.setTreeItemEditable(true);
    // The block refers to the bytes by their entity and also keeps the class name for such files
    // and the extension.
    block.setDocument(*storeBytes(createEntityUID(), std::move(bytes), block, addition.entities),
                      documentTypeOf(format->kind), format->extension);
    storeElement(block, addition.entities);
}

void EntityHandler::addImages(const std::vector<UploadedFile>& files)
{
    Addition addition = beginAddition(decorationsFolder);
    for (const UploadedFile& file : files)
        addImage(file, addition);
    // The wording follows the number of files handed in, not the number stored.
    if (addition.entities.hasEntities())
        bv::ModelServiceAPI::addEntitiesToModel(addition.entities, files.size() == 1 ? "Added image" : "Added images");
}

void EntityHandler::addImage(const UploadedFile& file, Addition& addition) const
{
    // Stricter than for documents: the file has to be in an image format.
    const std::optional<bv::ImageFileFormat> format = file.getImageFileFormat();
    if (!format)
        return;
    std::vector<char> bytes = file.decode();
    const std::string title = file.getFileFormat()->baseName;

    bv::EntityBlockImage block;
    // Unlike a document, an image is named without its extension; an empty base name is replaced
    // by a fixed one.
    prepareBlock(block, title.empty() ? "BackgroundImage" : title, EntityBase::Content, addition);
    block.setTreeItemEditable(true);
    block.setImageEntity(*storeBytes(createEntityUID(), std::move(bytes), block, addition.entities), *format);
    storeElement(block, addition.entities);
}

void EntityHandler::addConnection(const bv::GraphicsConnectionCfg& drawn)
{
    std::list<bv::EntityInformation> ends;
    bv::ModelServiceAPI::getEntityInformation(bv::UIDList{drawn.getOriginUid(), drawn.getDestinationUid()}, ends);
    std::string name = "From >> To";
    // If an end is not found, the problem is logged and the connection is still added, under the
    // general name "From >> To".
    if (ends.size() == 2) {
        name = *bv::EntityName::getSubName(ends.front().getEntityName()) + " >> " +
               *bv::EntityName::getSubName(ends.back().getEntityName());
    } else {
        BV_LOG_ERROR("Could not determine entity information for connection endpoints");
    }
    // A line may not start or end at another line. This is checked before beginAddition, so a
    // refused connection does not create a folder.
    for (const bv::EntityInformation& end : ends) {
        if (end.getEntityType() == bv::EntityBlockConnection::className()) {
            BV_LOG_DETAILED("Connections between connection entities are not allowed");
            return;
        }
    }

    // Works on a copy, as the drawn line is const. Shape and painter are replaced whatever the
    // request held; the ends stay as drawn.
    bv::GraphicsConnectionCfg line = drawn;
    line.setLineShape(bv::GraphicsConnectionCfg::ConnectionShape::SmoothLine);
    line.setLinePainter(std::make_unique<bv::StyleRefPainter2D>(bv::ColorStyleValueEntry::GraphicsItemConnectionColor));

    Addition addition = beginAddition(connectionsFolder);
    bv::EntityBlockConnection connection;
    // A connection has no position of its own, so it skips prepareBlock and its coordinates. That
    // is why the properties are created here.
    prepareElement(connection, name, EntityBase::Content, addition);
    connection.createProperties();
    connection.setConnectionCfg(line);
    storeElement(connection, addition.entities);
    bv::ModelServiceAPI::addEntitiesToModel(addition.entities, "Connection added");
}

bv::UID EntityHandler::createEntityUID() const
{
    // Each new entity needs an ID from the model component, so without one the operation ends with
    // an exception instead of using a null pointer.
    if (!getModelComponent())
        throw std::runtime_error("No model connected");
    return getModelComponent()->createEntityUID();
}

EntityHandler::Addition EntityHandler::beginAddition(const std::string& childName) const
{
    // With the root folder "Root" and the child "Projects" the folder is "Root/Projects". The
    // taken names and the entities start empty.
    Addition addition{childName, m_rootFolder + '/' + childName, {}, {}};

    bv::EntityInformation existing;
    if (bv::ModelServiceAPI::getEntityInformation(addition.folder, existing)) {
        // A name that the model already has would replace that entity, so an unknown content is no empty one.
        std::optional<std::list<std::string>> items = bv::ModelServiceAPI::tryGetListOfFolderItems(addition.folder);
        // No value means that listing failed; an empty list is a valid answer for a folder without
        // items.
        if (!items)
            throw std::runtime_error("The content of \"" + addition.folder + "\" could not be listed");
        addition.takenNames = std::move(*items);
        return addition;
    }

    EntityContainer folder(createEntityUID());
    folder.setName(addition.folder);
    folder.setTreeItemSelectChildren(false);
    folder.setManageParentVisibility(false);
    folder.setManageChildVisibility(false);
    // The new folder joins the same collection as its first element, so both reach the model
    // together. No names are taken yet.
    storeElement(folder, addition.entities);
    return addition;
}

// Gives a block or connection what both need: an ID, a unique name in the folder, its place in the
// diagram and the callbacks of this service.
void EntityHandler::prepareElement(bv::DiagramEntity& element, const std::string& baseName,
                                   bv::EntityCallbackBase::Callback kind, Addition& addition) const
{
    element.setEntityID(createEntityUID());
    // One name is asked for, so the front of the returned list is the result.
    element.setName(createNewUniqueTopologyNames(addition.takenNames, addition.folder, baseName, 1).front());
    element.setGraphicsPickerKey(serviceName);
    element.setGraphicsScenePackageChildName(addition.childName);
    element.registerCallbacks(EntityBase::defaultCallbacks | kind, serviceName);
}

// Adds to prepareElement what only a block has: coordinates in an entity of their own, which
// getCoordinate() later finds through the ID kept in the block.
void EntityHandler::prepareBlock(bv::EntityBlock& block, const std::string& baseName,
                                 bv::EntityCallbackBase::Callback kind, Addition& addition) const
{
    prepareElement(block, baseName, kind, addition);

    EntityCoordinates2D coordinates(createEntityUID());
    coordinates.storeToDataBase();
    // Listed after the coordinates were stored, so that the collection refers to data already in
    // the database; storeBytes and storeElement keep the same order.
    addition.entities.addDataEntity(block, coordinates);
    block.setCoordinateEntity(coordinates);
    block.createProperties();
}

// Writes the bytes under the given ID and lists them as data of the owner. A new ID makes a new
// entity, while the ID of an existing image makes a new version of it. The entity is returned so
// that the caller can link it to its block.
std::unique_ptr<EntityBinaryData> EntityHandler::storeBytes(bv::UID id, std::vector<char> bytes,
                                                            const EntityBase& owner, bv::NewModelStateInfo& entities)
{
    auto data = std::make_unique<EntityBinaryData>(id);
    data->setData(std::move(bytes));
    data->storeToDataBase();
    entities.addDataEntity(owner, *data);
    return data;
}

// Has to be the last step for an element: what is set on it afterwards is not in the stored
// version.
void EntityHandler::storeElement(EntityBase& element, bv::NewModelStateInfo& entities)
{
    element.storeToDataBase();
    entities.addTopologyEntity(element);
}

} // namespace projectTree
