#pragma once

#include "BVItemDesigner/Items/GraphicsItemDesignerPropertyHandler.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>

namespace bv {
class GraphicsItem;
class GraphicsItemCfg;
class PropertyGridCfg;
class TreeWidgetItemInfo;
} // namespace bv

/// The designer's face of a drawn shape: the control points the shape is built from, and the properties that every
/// item shows in the groups "General" and "Transform".
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerItemBase : public GraphicsItemDesignerPropertyHandler {
public:
    enum ItemFlag : uint64_t { DrawPreview = 0x1 };

    /// Whether the points placed so far complete the shape, so that drawing ends by itself.
    virtual bool isDesignerItemCompleted() const = 0;
    /// Whether the item may be kept when the user ends drawing now.
    virtual bool canCompleteDesignerItem() const = 0;
    virtual bv::GraphicsItem* getGraphicsItem() = 0;
    virtual QString getDefaultItemName() const = 0;
    virtual bv::TreeWidgetItemInfo createNavigationInformation() = 0;
    virtual void makeItemTransparent() {}
    /// False, with the item unchanged, when the shape refuses the configuration.
    virtual bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) = 0;
    virtual void controlPointsChanged() = 0;

    void fillBasePropertyGrid(bv::PropertyGridCfg& config);
    /// True when the property was a base property and has been applied.
    bool basePropertyChanged(const bv::Property* property);
    /// Moves the control points along with the item, except while it is still being drawn.
    void itemPositionChanged(const QPointF& position);

    void setControlPoints(const QList<QPointF>& points);
    void initializeBaseData(const QList<QPointF>& points, const QPointF& position);
    const QList<QPointF>& getControlPoints() const { return m_controlPoints; }
    void setLastPosition(const QPointF& position) { m_lastPosition = position; }

    bool isDrawPreview() const { return m_flags & DrawPreview; }
    void setDrawPreview(bool preview)
    {
        m_flags = preview ? (m_flags | DrawPreview) : (m_flags & ~uint64_t(DrawPreview));
    }

private:
    QPointF m_lastPosition;
    QList<QPointF> m_controlPoints;
    uint64_t m_flags = 0;
};
