#pragma once

#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalBase.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "ProjectTreeService/Diagram/UploadedFile.h"

#include <list>
#include <memory>
#include <vector>

class EntityBinaryData;

namespace bv {
class DiagramEntity;
class GraphicsClickEvent;
class ProjectInformation;
} // namespace bv

namespace projectTree {

/// Also the key of the diagram's (empty) palette.
inline constexpr char serviceName[] = "ProjectTreeService";

/// Creates and changes the entities of the diagram. Each public operation makes at most one version of the model, and
/// logs and skips the elements that it cannot handle. Those that create entities throw without a model service.
class EntityHandler : public BusinessLogicHandler {
public:
    using Blocks = std::list<std::shared_ptr<bv::EntityBlockHierarchicalBase>>;

    explicit EntityHandler(std::string rootFolder) : m_rootFolder(std::move(rootFolder)) {}

    // EntityHandler.cpp
    void addChildProject(const bv::ProjectInformation& project);
    void addContainer();
    void addDocuments(const std::vector<UploadedFile>& files);
    void addImages(const std::vector<UploadedFile>& files);
    void addLabel();
    /// Ignores a connection that ends on another one.
    void addConnection(const bv::GraphicsConnectionCfg& drawn);

    // CenterImages.cpp
    void addCenterImageToBlocks(const std::list<std::string>& blockNames, const UploadedFile& image);
    void removeCenterImages(const Blocks& blocks);
    /// Takes each project's current preview. The block of a project without one keeps its image.
    void updateProjectBlockCenterImages(const std::list<bv::EntityInformation>& projectBlocks);

    // Subtrees.cpp
    static bool isExpander(const std::string& elementName);
    /// Collapsing hides all that is reached through the expander's connector. Expanding shows it again, except for
    /// what hangs off connectors that are still collapsed.
    void expandCollapseSubtree(const bv::GraphicsClickEvent& click, const bv::GraphicsItemMap& itemMap);
    void showAll(const bv::GraphicsItemMap& itemMap);

private:
    /// New entities in one folder of the scene.
    struct Addition {
        std::string childName;
        std::string folder;
        /// The folder's items, including those of this addition.
        std::list<std::string> takenNames;
        bv::NewModelStateInfo entities;
    };

    /// The model takes the images without making a version, and then the blocks.
    struct ImageChange {
        bv::UIDList removedImages;
        bv::NewModelStateInfo images;
        bv::NewModelStateInfo blocks;
    };

    bv::UID createEntityUID() const;
    /// Creates the folder when it is missing.
    Addition beginAddition(const std::string& childName) const;
    void prepareElement(bv::DiagramEntity& element, const std::string& baseName, bv::EntityCallbackBase::Callback kind,
                        Addition& addition) const;
    void prepareBlock(bv::EntityBlock& block, const std::string& baseName, bv::EntityCallbackBase::Callback kind,
                      Addition& addition) const;
    /// Stores the bytes as the next version of the data entity with this ID, which belongs to the owner.
    static std::unique_ptr<EntityBinaryData> storeBytes(bv::UID id, std::vector<char> bytes, const EntityBase& owner,
                                                        bv::NewModelStateInfo& entities);
    static void storeElement(EntityBase& element, bv::NewModelStateInfo& entities);
    void addDocument(const UploadedFile& file, Addition& addition) const;
    void addImage(const UploadedFile& file, Addition& addition) const;

    void addCenterImageToBlock(const std::string& blockName, const std::vector<char>& image, bv::ImageFileFormat format,
                               ImageChange& change) const;
    void updateProjectBlockCenterImage(const bv::EntityInformation& projectBlock, ImageChange& change) const;
    static void commit(const ImageChange& change, const std::string& description);
    /// Nothing, with an error, for a block that could not be drawn.
    static std::optional<bv::Point2DD> getCoordinate(const bv::EntityBlock& block);

    std::string m_rootFolder;
};

} // namespace projectTree
