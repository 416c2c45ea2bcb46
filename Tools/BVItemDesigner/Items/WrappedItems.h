#pragma once

#include "BVItemDesigner/Items/GraphicsItemDesignerItemBase.h"
#include "BVWidgets/GraphicsShapes/GraphicsArcItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsEllipseItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsLineItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsPolygonItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsRectangularItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTextItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTriangleItem.h"
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"

#include <climits>

/// What every designed shape shares: it is its own graphics item, its explorer entry shows its kind's icon, and its
/// control points follow it when it is moved.
template <class Shape>
class WrappedItem : public Shape, public GraphicsItemDesignerItemBase {
public:
    bv::GraphicsItem* getGraphicsItem() override { return this; }
    bv::TreeWidgetItemInfo createNavigationInformation() override;
    void propertyDeleteRequested(const bv::Property*) override {}

    /// Designed shapes can always be selected in the drawing view, whatever flags they carry into the exported item.
    void graphicsItemFlagsChanged(const bv::GraphicsItem::GraphicsItemFlags& flags) override
    {
        Shape::graphicsItemFlagsChanged(flags);
        this->setFlag(QGraphicsItem::ItemIsSelectable, true);
    }

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override
    {
        QVariant result = Shape::itemChange(change, value);
        if (change == QGraphicsItem::ItemScenePositionHasChanged) {
            itemPositionChanged(this->pos());
        }
        return result;
    }

    /// Whether the control points are enough to build the shape, and the item lies in a scene; the latter is logged.
    bool mayBuildGeometry(qsizetype wanted, bool orMore, const char* origin);

    /// The box that the first and the last control point span.
    QRectF spannedBox() const;

    /// Applies a configuration and takes the control points that it leads to.
    bool setupWithPoints(const bv::GraphicsItemCfg* config,
                         const std::function<QList<QPointF>(const QPointF& position)>& points);
};

/// Two points span the shape's box, in whichever order they are placed.
template <class Shape>
class TwoPointItem : public WrappedItem<Shape> {
public:
    bool isDesignerItemCompleted() const override { return this->getControlPoints().size() == 2; }
    bool canCompleteDesignerItem() const override { return this->getControlPoints().size() == 2; }
};

class BV_ITEM_DESIGNER_EXPORT WrappedArcItem : public TwoPointItem<bv::GraphicsArcItem> {
public:
    WrappedArcItem();
    QString getDefaultItemName() const override { return "Arc"; }
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedCircleItem : public TwoPointItem<bv::GraphicsEllipseItem> {
public:
    WrappedCircleItem();
    QString getDefaultItemName() const override { return "Circle"; }
    void makeItemTransparent() override;
    /// A circle is stored as an ellipse and comes back as one.
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedEllipseItem : public TwoPointItem<bv::GraphicsEllipseItem> {
public:
    WrappedEllipseItem();
    QString getDefaultItemName() const override { return "Ellipse"; }
    void makeItemTransparent() override;
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedLineItem : public TwoPointItem<bv::GraphicsLineItem> {
public:
    WrappedLineItem();
    QString getDefaultItemName() const override { return "Line"; }
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedPolygonItem : public WrappedItem<bv::GraphicsPolygonItem> {
public:
    WrappedPolygonItem();
    QString getDefaultItemName() const override { return "Polygon"; }
    /// A polygon has as many points as the user places; only the user ends it.
    bool isDesignerItemCompleted() const override { return getControlPoints().size() == INT_MAX; }
    bool canCompleteDesignerItem() const override { return getControlPoints().size() > 1; }
    void makeItemTransparent() override;
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedRectItem : public TwoPointItem<bv::GraphicsRectangularItem> {
public:
    WrappedRectItem();
    QString getDefaultItemName() const override { return "Rect"; }
    void makeItemTransparent() override;
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedSquareItem : public TwoPointItem<bv::GraphicsRectangularItem> {
public:
    WrappedSquareItem();
    QString getDefaultItemName() const override { return "Square"; }
    void makeItemTransparent() override;
    /// A square is stored as a rectangle and comes back as one.
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedTextItem : public WrappedItem<bv::GraphicsTextItem> {
public:
    WrappedTextItem();
    QString getDefaultItemName() const override { return "Text"; }
    bool isDesignerItemCompleted() const override { return getControlPoints().size() == 1; }
    bool canCompleteDesignerItem() const override { return getControlPoints().size() == 1; }
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};

class BV_ITEM_DESIGNER_EXPORT WrappedTriangleItem : public TwoPointItem<bv::GraphicsTriangleItem> {
public:
    WrappedTriangleItem();
    QString getDefaultItemName() const override { return "Triangle"; }
    void makeItemTransparent() override;
    bool setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config) override;
    void controlPointsChanged() override;
    void fillPropertyGrid() override;
    void propertyChanged(const bv::Property* property) override;
};
