/*
 * Declares a container element that adds only names to its base: the element type, which appears
 * as a read-only property, and the folder name for its blocks.
 */
#pragma once

#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalBase.h"

namespace bv {

/// Groups other elements of a project diagram.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockHierarchicalContainerItem : public EntityBlockHierarchicalBase {
public:
    BV_ENTITY_CLASS(EntityBlockHierarchicalContainerItem);
    explicit EntityBlockHierarchicalContainerItem(UID id = 0, EntityBase* parent = nullptr,
                                                  EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    std::string getElementTypeString() const override { return "Container"; }
    std::string getBlockFolderName() const override { return "Containers"; }
};

} // namespace bv
