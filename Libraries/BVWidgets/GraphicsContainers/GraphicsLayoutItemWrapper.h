#pragma once

#include "BVWidgets/Graphics/GraphicsItemAdapter.h"

#include <QGraphicsWidget>

namespace bv {

class GraphicsLayoutItem;

/// The widget that carries the layout of a GraphicsLayoutItem and stands for it in the scene.
class BV_WIDGETS_EXPORT GraphicsLayoutItemWrapper : public GraphicsItemAdapter<QGraphicsWidget> {
public:
    ~GraphicsLayoutItemWrapper() override;

    QRectF boundingRect() const override;
    std::list<GraphicsElement*> getAllDirectChildElements() override;

    /// Fixes the widget to that size.
    void setGraphicsItemRequestedSize(const QSizeF& size) override;

protected:
    void descriptionEdited() override;
    void graphicsElementStateChanged(const GraphicsElementStateFlags& state) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class GraphicsLayoutItem;

    explicit GraphicsLayoutItemWrapper(GraphicsLayoutItem* owner);

    GraphicsLayoutItem* m_owner;
};

} // namespace bv
