#pragma once

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVCore/Color/DefaultColor.h"

namespace bv {

class GraphicsFlowItemBuilder;

/// A block of a data pipeline: a frame with a title bar, the inputs on the left and the outputs on the right.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockPipelineBase : public EntityBlock {
public:
    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override;
    ConnectionShape getDefaultConnectionShape() const override { return ConnectionShape::SmoothLine; }

protected:
    /// The images are files in the icon folder "Images".
    struct Look {
        std::string title;
        std::string icon;
        DefaultColor titleColor;
        std::string cornerImage;
    };

    EntityBlockPipelineBase(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState, Look look,
                            const std::vector<Connector>& connectors = {});

    void addConnectors(GraphicsFlowItemBuilder& builder) const;

private:
    Look m_look;
};

} // namespace bv
