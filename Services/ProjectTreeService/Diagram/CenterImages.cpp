/*
 * Sets, replaces and removes the images shown in the centre of diagram blocks. Each public
 * operation goes through its blocks and gathers new images, changed blocks and the IDs of outdated
 * images in one ImageChange. commit() then passes the whole change to the model, so a block that
 * cannot be read is skipped without stopping the others.
 */
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "ProjectTreeService/Diagram/EntityHandler.h"

namespace projectTree {

namespace {

constexpr char imagesUpdated[] = "Updated project images";

} // namespace

void EntityHandler::addCenterImageToBlocks(const std::list<std::string>& blockNames, const UploadedFile& image)
{
    // A file that is not a known image ends the operation before anything is decoded or changed.
    const std::optional<bv::ImageFileFormat> format = image.getImageFileFormat();
    if (!format)
        return;
    const std::vector<char> bytes = image.decode();

    ImageChange change;
    // The bytes are decoded once, and each block gets an image entity of its own with a copy of
    // them.
    for (const std::string& name : blockNames)
        addCenterImageToBlock(name, bytes, *format, change);
    commit(change, imagesUpdated);
}

void EntityHandler::addCenterImageToBlock(const std::string& blockName, const std::vector<char>& image,
                                          bv::ImageFileFormat format, ImageChange& change) const
{
    bv::EntityInformation information;
    if (!bv::ModelServiceAPI::getEntityInformation(blockName, information)) {
        BV_LOG_ERROR("Could not determine entity information for entity: \"" << blockName << '"');
        return;
    }
    const std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(information);
    if (!entity) {
        BV_LOG_ERROR("Could not read entity from database for entity: \"" << blockName << '"');
        return;
    }
    // The cast to the base class accepts each kind of hierarchical block;
    // updateProjectBlockCenterImage accepts project items only.
    auto* block = dynamic_cast<bv::EntityBlockHierarchicalBase*>(entity.get());
    if (!block) {
        BV_LOG_ERROR("Entity is not of expected type { \"Entity\": \"" << blockName << "\", \"EntityType\": \""
                                                                       << entity->getClassName() << "\" }");
        return;
    }
    // The position itself is not used. The call tests that the block's coordinates can be read,
    // and logs the reason if not; such a block stays as it is.
    if (!getCoordinate(*block))
        return;

    // A replaced image keeps its ID. The model is told of the new version, or it would not count it as in use.
    const bv::UID imageID = block->hasCenterImage() ? block->getCenterImageID() : createEntityUID();
    // The returned image entity is a temporary that lives until the end of this statement, long
    // enough for the block to be set from it.
    block->setCenterImage(*storeBytes(imageID, image, *block, change.images), format);
    storeElement(*block, change.blocks);
}

void EntityHandler::removeCenterImages(const Blocks& blocks)
{
    ImageChange change;
    for (const auto& block : blocks) {
        if (block->hasCenterImage()) {
            // The ID has to be noted before the image is removed from the block, as commit() needs
            // it to delete the image entity.
            change.removedImages.push_back(block->getCenterImageID());
            block->removeCenterImage();
            storeElement(*block, change.blocks);
        }
    }
    commit(change, "Removed preview images from project items");
}

void EntityHandler::updateProjectBlockCenterImages(const std::list<bv::EntityInformation>& projectBlocks)
{
    ImageChange change;
    for (const bv::EntityInformation& block : projectBlocks)
        updateProjectBlockCenterImage(block, change);
    commit(change, imagesUpdated);
}

void EntityHandler::updateProjectBlockCenterImage(const bv::EntityInformation& projectBlock, ImageChange& change) const
{
    // An entity that cannot be read is passed over without a message, unlike in
    // addCenterImageToBlock.
    const std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(projectBlock);
    if (!entity)
        return;
    auto* block = dynamic_cast<bv::EntityBlockHierarchicalProjectItem*>(entity.get());
    if (!block) {
        BV_LOG_WARNING("Project entity is not of expected type { \"EntityName: \""
                       << entity->getName() << "\", \"EntityType\": \"" << entity->getClassName() << "\" }");
        return;
    }

    std::vector<char> preview;
    const std::string collection = block->getProjectInformation().getCollectionName();
    // The preview is read only if the coordinates were found. If either fails, the block keeps the
    // image it has.
    if (!getCoordinate(*block) || !ModelState::readProjectPreviewImage(collection, preview, bv::ImageFileFormat::PNG))
        return;

    // Here a new image gets a new ID and the old one is listed for deletion, whereas
    // addCenterImageToBlock stores the new bytes under the old ID.
    if (block->hasCenterImage())
        change.removedImages.push_back(block->getCenterImageID());
    block->setCenterImage(*storeBytes(createEntityUID(), std::move(preview), *block, change.images),
                          bv::ImageFileFormat::PNG);
    storeElement(*block, change.blocks);
}

// Outdated images go first, then the new images are added, and the blocks that refer to them are
// updated last. Each step is left out when it has nothing to do, so an empty change leaves the
// model untouched.
void EntityHandler::commit(const ImageChange& change, const std::string& description)
{
    if (!change.removedImages.empty())
        bv::ModelServiceAPI::deleteEntitiesFromModel(change.removedImages, false);
    if (change.images.hasEntities())
        bv::ModelServiceAPI::addEntitiesToModel(change.images, description, false, false);
    if (change.blocks.hasEntities())
        bv::ModelServiceAPI::updateTopologyEntities(change.blocks, description, true, false);
}

// Finds the coordinate entity by its ID, reads it and checks its type. Each step that fails logs
// its own message and gives an empty result.
std::optional<bv::Point2DD> EntityHandler::getCoordinate(const bv::EntityBlock& block)
{
    // Shared part of the three messages below, which add the first key and the braces. For a block
    // "Projects/A" with coordinate entity 12 it reads "Projects/A", "CoordinateID": 12.
    const std::string names =
        '"' + block.getName() + "\", \"CoordinateID\": " + std::to_string(block.getCoordinateEntityID());

    bv::EntityInformation information;
    if (!bv::ModelServiceAPI::getEntityInformation(block.getCoordinateEntityID(), information)) {
        BV_LOG_ERROR("Could not determine entity information for project coordinate entity { \"Entity\": " << names
                                                                                                           << " }");
        return {};
    }
    const std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(information);
    if (!entity) {
        BV_LOG_ERROR("Could not read project coordinate entity from database { \"ProjectEntity\": " << names << " }");
        return {};
    }
    const auto* coordinates = dynamic_cast<const EntityCoordinates2D*>(entity.get());
    if (!coordinates) {
        BV_LOG_ERROR("Project coordinate entity is not of expected type { \"ProjectEntity\": "
                     << names << ", \"EntityType\": \"" << entity->getClassName() << "\" }");
        return {};
    }
    return coordinates->getCoordinates();
}

} // namespace projectTree
