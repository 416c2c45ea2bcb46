#pragma once

#include "BVWidgets/Graphics/GraphicsItemAdapter.h"

namespace bv {

/// The base of the items that paint themselves. A kind gives its preferred size and its drawing.
class BV_WIDGETS_EXPORT CustomGraphicsItem : public GraphicsItemAdapter<LayoutManaged<QGraphicsItem>> {
public:
    /// Of the content, without margins.
    virtual QSizeF getPreferredGraphicsItemSize() const = 0;

    bool setupFromConfig(const GraphicsItemCfg* config) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setGeometry(const QRectF& rect) override { takeGeometry(rect); }

protected:
    using GraphicsItemAdapter::GraphicsItemAdapter;

    virtual void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                                 const QRectF& area) = 0;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

    /// To be called whenever the preferred size has changed.
    void updateItemGeometry();

    /// The same, and raises `ItemResized`.
    void reportResize();

    /// The pen in the colour of the item's state, if the item's look follows its state.
    QPen createStatePen(const PenFCfg& pen) const;
    static QMarginsF marginsOfPen(const PenFCfg& pen) { return QMarginsF(0.5, 0.5, 0.5, 0.5) * pen.getWidth(); }
};

/// A custom item whose description is a `Cfg`.
template <typename Cfg>
class BV_WIDGETS_EXPORT DescribedGraphicsItem : public CustomGraphicsItem {
protected:
    DescribedGraphicsItem() : CustomGraphicsItem(std::make_unique<Cfg>()) {}

    bool isOwnKind(const GraphicsItemCfg& config) const override { return dynamic_cast<const Cfg*>(&config); }

    const Cfg& description() const { return static_cast<const Cfg&>(*getConfiguration()); }

    /// The description, to be changed. Schedules a repaint.
    Cfg& edit()
    {
        prepareGeometryChange();
        update();
        return static_cast<Cfg&>(*getConfiguration());
    }
};

} // namespace bv
