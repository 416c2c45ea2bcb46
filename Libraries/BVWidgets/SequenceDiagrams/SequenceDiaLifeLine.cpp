/*
 * Builds the title of a life line: a text inside a grid, stacked with a background rectangle, in a
 * group that can be moved and selected. The parts are made from the inside out, and each is moved
 * into its container, so its local pointer is empty afterwards.
 */
#include "BVWidgets/SequenceDiagrams/SequenceDiaLifeLine.h"

#include "BVWidgets/GraphicsContainers/GraphicsGridLayoutItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsStackItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsRectangularItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTextItem.h"

namespace bv {

SequenceDiaLifeLine::SequenceDiaLifeLine(const std::string& name) : m_group(new GraphicsGroupItem)
{
    auto text = std::make_unique<GraphicsTextItem>();
    // Part names derive from the life line's: "Client" gives "Client_TitleText" here.
    text->setGraphicsItemName(name + "_TitleText");
    text->setText(name);

    auto grid = std::make_unique<GraphicsGridLayoutItem>();
    grid->setGraphicsItemName(name + "_TitleGrid");
    grid->addItem(std::move(text), 1, 1);
    // The text sits in cell 1,1, so equal stretch around it keeps it centred.
    for (const int edge : {0, 2}) {
        grid->getLayout()->setRowStretchFactor(edge, 1);
        grid->getLayout()->setColumnStretchFactor(edge, 1);
    }

    auto background = std::make_unique<GraphicsRectangularItem>();
    background->setGraphicsItemName(name + "_TitleBackground");

    auto stack = std::make_unique<GraphicsStackItem>();
    stack->setGraphicsItemName(name + "_TitleStack");
    stack->addItem(std::move(background), false, true);
    stack->addItem(std::move(grid), true, false);

    m_group->setGraphicsItemName(name);
    m_group->setGraphicsItemFlags({GraphicsItemCfg::Moveable, GraphicsItemCfg::Selectable});
    m_group->addItem(std::move(stack));
    m_group->finalizeGraphicsItem();
}

} // namespace bv
