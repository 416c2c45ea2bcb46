#pragma once

#include "BVBlockEntities/Blocks/EntityBlock.h"

namespace bv {

/// A junction of wires. It has no pins: wires end on its item as a whole, which bears the entity's full name.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitConnector : public EntityBlock {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitConnector);
    explicit EntityBlockCircuitConnector(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                         ModelState* modelState = nullptr);

    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override;
    ConnectionShape getDefaultConnectionShape() const override { return ConnectionShape::AutoXYLine; }
    std::string getBlockFolderName() const override { return {}; }
};

} // namespace bv
