/*
 * Stores the scene and state of an element and calls a virtual hook only when either really
 * changes. The new value is stored before the hook runs, so a hook that asks for it gets the new
 * one.
 */
#include "BVWidgets/Graphics/GraphicsElement.h"

#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Graphics/GraphicsItem.h"

#include <QPen>

namespace bv {

GraphicsElement::~GraphicsElement() = default;

void GraphicsElement::setGraphicsScene(GraphicsScene* scene)
{
    if (scene == m_scene)
        return;
    m_scene = scene;
    if (scene)
        graphicsSceneSet(scene);
    else
        graphicsSceneRemoved();
}

void GraphicsElement::setGraphicsElementState(GraphicsElementState state, bool active)
{
    GraphicsElementStateFlags flags = m_state;
    flags.set(state, active);
    setGraphicsElementStateFlags(flags);
}

void GraphicsElement::setGraphicsElementStateFlags(const GraphicsElementStateFlags& state)
{
    if (state == m_state)
        return;
    m_state = state;
    graphicsElementStateChanged(m_state);
}

void GraphicsElement::applyStateColor(QPen& pen) const
{
    // Hovering wins: an element with both states (0x1 | 0x2 = 0x3) gets the hover colour. With
    // neither, the pen is left alone.
    if (m_state.has(HoverState))
        pen.setBrush(QtFactory::toQBrush(GraphicsItem::createHoverBorderPainter().get()));
    else if (m_state.has(SelectedState))
        pen.setBrush(QtFactory::toQBrush(GraphicsItem::createSelectionBorderPainter().get()));
}

} // namespace bv
