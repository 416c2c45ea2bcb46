/*
 * Gives pipeline blocks their common drawing. The look that a derived class passes in is kept,
 * supplies the block's defaults once, and is used again whenever createBlockCfg builds the
 * graphics. The ports are taken from the block's current connectors at that moment, so a block
 * that changes its connectors must rebuild its item to show them.
 */
#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsBuilders/GraphicsFlowItemBuilder.h"

namespace bv {

EntityBlockPipelineBase::EntityBlockPipelineBase(UID id, EntityBase* parent, EntityObserver* observer,
                                                 ModelState* modelState, Look look,
                                                 const std::vector<Connector>& connectors)
    : EntityBlock(id, parent, observer, modelState), m_look(std::move(look))
{
    // Reads m_look because the argument has already been moved from.
    setBlockDefaults(m_look.title, "Images/" + m_look.icon, connectors);
}

std::unique_ptr<GraphicsItemCfg> EntityBlockPipelineBase::createBlockCfg()
{
    GraphicsFlowItemBuilder builder;
    builder.setName(getClassName());
    // The headline is asked for anew on each build; m_look.title only went into the defaults.
    builder.setTitle(createBlockHeadline());
    builder.setTitleBackgroundGradientColor(Color(m_look.titleColor));
    builder.setLeftTitleCornerImagePath("Images/" + m_look.cornerImage);
    builder.setBackgroundImagePath("Images/" + m_look.icon);
    addConnectors(builder);
    return builder.createGraphicsItem();
}

void EntityBlockPipelineBase::addConnectors(GraphicsFlowItemBuilder& builder) const
{
    for (const auto& [name, connector] : getAllConnectors()) {
        switch (connector.getConnectorType()) {
        case ConnectorType::In:
            builder.addLeft(name, connector.getConnectorTitle(), GraphicsFlowItemConnector::TriangleRight);
            break;
        // An optional input differs from a required one only in its shape.
        case ConnectorType::InOptional:
            builder.addLeft(name, connector.getConnectorTitle(), GraphicsFlowItemConnector::Circle);
            break;
        case ConnectorType::Out:
            builder.addRight(name, connector.getConnectorTitle(), GraphicsFlowItemConnector::TriangleRight);
            break;
        // The error does not end the loop, so the remaining connectors are still drawn.
        case ConnectorType::Unknown: BV_LOG_ERROR("Unknown connector type"); break;
        case ConnectorType::Bidirectional: break;
        }
    }
}

} // namespace bv
