/*
 * Implements the widget's half of the pair, which shares its children, edits, states and Qt
 * notifications with the owner. Deleting the widget deletes the owner too. The owner's pointer
 * back is cleared before that, so that its destructor does not delete the widget again.
 */
#include "BVWidgets/GraphicsContainers/GraphicsLayoutItemWrapper.h"

#include "BVWidgets/GraphicsContainers/GraphicsLayoutItem.h"

namespace bv {

GraphicsLayoutItemWrapper::GraphicsLayoutItemWrapper(GraphicsLayoutItem* owner)
    : GraphicsItemAdapter(owner->getConfiguration()->createCopy()), m_owner(owner)
{
    setForwardSizeChanges(true);
}

GraphicsLayoutItemWrapper::~GraphicsLayoutItemWrapper()
{
    if (m_owner) {
        m_owner->m_wrapper = nullptr;
        delete m_owner;
    }
}

QRectF GraphicsLayoutItemWrapper::boundingRect() const
{
    // The layout has put the margins into the widget's size already.
    return handleGetGraphicsItemBoundingRect({QPointF(), removeGraphicsItemMargins(size())});
}

std::list<GraphicsElement*> GraphicsLayoutItemWrapper::getAllDirectChildElements()
{
    // Children are registered with the owner, and the owner itself stays out of the list.
    return m_owner->getAllDirectChildElements();
}

void GraphicsLayoutItemWrapper::setGraphicsItemRequestedSize(const QSizeF& size)
{
    GraphicsItem::setGraphicsItemRequestedSize(size);
    setMinimumSize(size);
    setMaximumSize(size);
    setPreferredSize(size);
    // Qt holds resize() within the limits: a widget fixed at 100 by 100 could not become 150 by 80
    // before they change.
    resize(size);
}

void GraphicsLayoutItemWrapper::descriptionEdited()
{
    GraphicsItemCfg& shared = *m_owner->getConfiguration();
    shared = *getConfiguration();
    // The copy has replaced the owner's name with the wrapper's, so the suffix goes on again.
    shared.setName(getGraphicsItemName() + GraphicsLayoutItem::nameSuffix);
}

void GraphicsLayoutItemWrapper::graphicsElementStateChanged(const GraphicsElementStateFlags& state)
{
    m_owner->setGraphicsElementStateFlags(state);
}

QVariant GraphicsLayoutItemWrapper::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant result = GraphicsItemAdapter::itemChange(change, value);
    // The owner is no Qt item itself, so Qt's notifications reach it through the wrapper.
    m_owner->handleItemChange(change, value);
    return result;
}

} // namespace bv
