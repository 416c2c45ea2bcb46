/*
 * Joins the item that holds the children with the wrapper widget that carries the Qt layout in the
 * scene. A description is taken in children first, then by the wrapper, then by this item. Later
 * edits, names, sizes and states are passed on to the wrapper to keep the two alike. Finalizing
 * sizes the wrapper and puts the children in place.
 */
#include "BVWidgets/GraphicsContainers/GraphicsLayoutItem.h"

#include "BVCore/Logging/Log.h"

#include <QGraphicsLayout>

namespace bv {

GraphicsLayoutItem::GraphicsLayoutItem(std::unique_ptr<GraphicsItemCfg> config, std::unique_ptr<QGraphicsLayout> layout)
    : GraphicsItem(std::move(config)), m_wrapper(new GraphicsLayoutItemWrapper(this))
{
    setForwardSizeChanges(true);
    m_wrapper->setLayout(layout.release());
    // Called on the base class, as the override would make the wrapper its own parent.
    GraphicsItem::setParentGraphicsItem(m_wrapper);
    applyLayoutLimits();
}

GraphicsLayoutItem::~GraphicsLayoutItem()
{
    if (m_wrapper) {
        // Stops the wrapper's destructor from deleting this item a second time.
        m_wrapper->m_owner = nullptr;
        delete m_wrapper;
    }
}

bool GraphicsLayoutItem::setupFromConfig(const GraphicsItemCfg* config)
{
    if (!checkKind(config))
        return false;
    if (!addChildren(*config)) {
        BV_LOG_ERROR("GraphicsFactory failed");
        return false;
    }

    // As the root, the wrapper is what reports the whole description.
    const auto silence = m_wrapper->blockConfigurationNotifications();
    return m_wrapper->setupFromConfig(config) && GraphicsItem::setupFromConfig(config);
}

QGraphicsLayoutItem* GraphicsLayoutItem::adopt(std::unique_ptr<GraphicsItem> item)
{
    item->setParentGraphicsItem(this);
    // Nobody owns the item from here until the caller puts the result into a layout.
    return item.release()->getQGraphicsLayoutItem();
}

void GraphicsLayoutItem::finalizeGraphicsItem()
{
    GraphicsItem::finalizeGraphicsItem();

    // Qt would do this from the event loop, but connections need the places of the connectors at once.
    m_wrapper->layout()->invalidate();
    // Takes the preferred size, which could be outdated without the invalidate() before it;
    // activate() then places the children.
    m_wrapper->adjustSize();
    m_wrapper->layout()->activate();
}

QSizeF GraphicsLayoutItem::graphicsItemSizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    return m_wrapper->layout()->effectiveSizeHint(which, constraint);
}

void GraphicsLayoutItem::setGraphicsItemName(const std::string& name)
{
    m_wrapper->getConfiguration()->setName(name);
    GraphicsItem::setGraphicsItemName(name + nameSuffix);
}

void GraphicsLayoutItem::setGraphicsItemRequestedSize(const QSizeF& size)
{
    GraphicsItem::setGraphicsItemRequestedSize(size);
    m_wrapper->setGraphicsItemRequestedSize(size);
}

void GraphicsLayoutItem::descriptionEdited()
{
    GraphicsItemCfg& shared = *m_wrapper->getConfiguration();
    std::string name = shared.getName();
    // With the wrapper named "R1" and this item "R1_AL", the copy brings "R1_AL" along, so "R1" is
    // put back.
    shared = *getConfiguration();
    shared.setName(std::move(name));
    applyLayoutLimits();
}

void GraphicsLayoutItem::applyLayoutLimits()
{
    const MarginsD& margins = getGraphicsItemMargins();
    QGraphicsLayout* layout = m_wrapper->layout();
    layout->setContentsMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
    layout->setMinimumSize(getGraphicsItemMinimumSize());
    layout->setMaximumSize(getGraphicsItemMaximumSize());
}

void GraphicsLayoutItem::graphicsItemConfigurationChanged(const GraphicsItemCfg* /*config*/)
{
    // The wrapper's description goes out in place of the given one, as it bears the plain name.
    m_wrapper->graphicsItemConfigurationChanged(m_wrapper->getConfiguration());
}

void GraphicsLayoutItem::graphicsElementStateChanged(const GraphicsElementStateFlags& state)
{
    GraphicsItem::graphicsElementStateChanged(state);
    // The wrapper sets the same flags here in return, so this ends only if unchanged flags raise
    // no new call.
    m_wrapper->setGraphicsElementStateFlags(state);
}

} // namespace bv
