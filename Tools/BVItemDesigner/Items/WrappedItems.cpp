/*
 * Turns the control points that a user places into a shape's position and geometry, and a loaded
 * configuration back into control points. In the first direction each controlPointsChanged passes
 * through mayBuildGeometry, then sets the item's position and stores the geometry relative to it.
 * In the other, setupWithPoints applies the configuration and a lambda for the kind derives the
 * points from the geometry now held. The two directions must stay inverse to each other, so a
 * change to one usually needs a change to the other. Circle and square have only the first
 * direction.
 */
#include "BVItemDesigner/Items/WrappedItems.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Style/IconManager.h"

#include <limits>

namespace {

// Makes a new painter on each call, because every pen and background takes one as its own
// unique_ptr and none can be shared.
std::unique_ptr<bv::Painter2D> styled(bv::ColorStyleValueEntry entry)
{
    return std::make_unique<bv::StyleRefPainter2D>(entry);
}

bv::PenFCfg styledPen(bv::ColorStyleValueEntry entry)
{
    return bv::PenFCfg(1.0, styled(entry));
}

/// The look of every shape with an outline and an area.
template <class Item>
void setFilledLook(Item& item)
{
    item.setOutline(styledPen(bv::ColorStyleValueEntry::GraphicsItemBorderColor));
    item.setBackgroundPainter(styled(bv::ColorStyleValueEntry::GraphicsItemBackground));
}

// Replaces both the outline and the background, so nothing that setFilledLook applied remains.
// Only the shapes with an area use it; arc, line and text have no such override here.
template <class Item>
void setTransparentLook(Item& item)
{
    item.setOutline(bv::PenFCfg(0.0, styled(bv::ColorStyleValueEntry::Transparent)));
    item.setBackgroundPainter(styled(bv::ColorStyleValueEntry::Transparent));
}

// Only logs. The callers return false themselves.
void refuseConfiguration(const char* origin)
{
    BV_LOG_AS(origin, bv::ERROR_LOG, "Item can not be setup from config");
}

} // namespace

// This and the other WrappedItem members below are defined outside the header, so only this source
// file can instantiate them for a shape.
template <class Shape>
bv::TreeWidgetItemInfo WrappedItem<Shape>::createNavigationInformation()
{
    // The text is the item's own name, while the icon follows the kind: a rectangle named "Door"
    // still shows GraphicsEditor/Rect.png.
    return bv::TreeWidgetItemInfo(QString::fromStdString(this->getGraphicsItemName()),
                                  bv::IconManager::getIcon("GraphicsEditor/" + getDefaultItemName() + ".png"));
}

template <class Shape>
bool WrappedItem<Shape>::mayBuildGeometry(qsizetype wanted, bool orMore, const char* origin)
{
    // A count that does not fit is refused without a log entry, since it is normal while points
    // are still being placed. With orMore the wanted number is a minimum, otherwise it must match
    // exactly.
    const qsizetype count = getControlPoints().size();
    if (orMore ? count < wanted : count != wanted) {
        return false;
    }
    if (!this->getGraphicsScene()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Graphics scene not set");
        return false;
    }
    // Qt must be told before the bounding rectangle changes, so callers may alter the geometry
    // only after this method has returned true. It comes after the checks, so a refused call
    // announces nothing.
    this->prepareGeometryChange();
    return true;
}

template <class Shape>
QRectF WrappedItem<Shape>::spannedBox() const
{
    // The list must not be empty here; callers ensure that through mayBuildGeometry. Points (30,
    // 10) and (10, 40) give a box from (10, 10) to (30, 40), so width and height are not negative
    // whichever corner came first.
    const QPointF& first = getControlPoints().first();
    const QPointF& last = getControlPoints().last();
    const QPointF topLeft(std::min(first.x(), last.x()), std::min(first.y(), last.y()));
    const QPointF bottomRight(std::max(first.x(), last.x()), std::max(first.y(), last.y()));
    return {topLeft, bottomRight};
}

template <class Shape>
bool WrappedItem<Shape>::setupWithPoints(const bv::GraphicsItemCfg* config,
                                         const std::function<QList<QPointF>(const QPointF& position)>& points)
{
    // A null or rejected configuration ends here, before any control point is touched.
    if (!config || !this->setupFromConfig(config)) {
        return false;
    }
    // Read only after setupFromConfig, so that the points and the base data start from the
    // configured position. The callback likewise runs after it and can read the loaded geometry.
    const QPointF position = this->pos();
    initializeBaseData(points(position), position);
    return true;
}

WrappedArcItem::WrappedArcItem()
{
    setLineStyle(styledPen(bv::ColorStyleValueEntry::GraphicsItemLineColor));
}

void WrappedArcItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedArcItem::controlPointsChanged")) {
        return;
    }
    const QRectF box = spannedBox();
    setGraphicsItemPos(box.topLeft());
    // The item's position already carries the box's corner, so the rectangle itself starts at the
    // origin.
    setArcRect(QRectF(0.0, 0.0, box.width(), box.height()));
}

bool WrappedArcItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    return setupWithPoints(config, [this](const QPointF& position) {
        // Moves the arc's rectangle so that its top left corner lies on the position, dropping any
        // offset it had. A 20 by 10 rectangle at (5, 5) with position (100, 50) yields the points
        // (100, 50) and (120, 60).
        const QRectF rect =
            bv::QtFactory::toQRect(getArcRect()).translated(position - bv::QtFactory::toQRect(getArcRect()).topLeft());
        return QList<QPointF>{rect.topLeft(), rect.bottomRight()};
    });
}

WrappedCircleItem::WrappedCircleItem()
{
    setFilledLook(*this);
}

void WrappedCircleItem::makeItemTransparent()
{
    setTransparentLook(*this);
}

bool WrappedCircleItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg*)
{
    refuseConfiguration("WrappedCircleItem::setupDesignerItemFromConfig");
    return false;
}

void WrappedCircleItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedCircleItem::controlPointsChanged")) {
        return;
    }
    const QRectF box = spannedBox();
    // The smaller side decides, so the circle fits into the box. A box of 40 by 30 gives a radius
    // of 15, placed against the box's top left corner and not centred.
    const double side = std::min(box.width(), box.height());
    setGraphicsItemPos(box.topLeft());
    setRadius(side / 2.0, side / 2.0);
}

WrappedEllipseItem::WrappedEllipseItem()
{
    setFilledLook(*this);
}

void WrappedEllipseItem::makeItemTransparent()
{
    setTransparentLook(*this);
}

bool WrappedEllipseItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    return setupWithPoints(config, [this](const QPointF& position) {
        // The position is the corner of the ellipse's box, not its centre, hence the doubled
        // radii: 15 and 10 at (100, 50) lead to (100, 50) and (130, 70).
        return QList<QPointF>{position, position + QPointF(2.0 * getRadiusX(), 2.0 * getRadiusY())};
    });
}

void WrappedEllipseItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedEllipseItem::controlPointsChanged")) {
        return;
    }
    const QRectF box = spannedBox();
    setGraphicsItemPos(box.topLeft());
    setRadius(box.width() / 2.0, box.height() / 2.0);
}

WrappedLineItem::WrappedLineItem()
{
    setLineStyle(styledPen(bv::ColorStyleValueEntry::GraphicsItemLineColor));
}

bool WrappedLineItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    return setupWithPoints(config, [this](const QPointF& position) {
        // The end points are stored relative to the position. Keeping p1 before p2 preserves the
        // direction when the line is built again.
        return QList<QPointF>{position + getLine().p1(), position + getLine().p2()};
    });
}

void WrappedLineItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedLineItem::controlPointsChanged")) {
        return;
    }
    // The line keeps its direction: it runs from the first point to the last.
    const QPointF topLeft = spannedBox().topLeft();
    setGraphicsItemPos(topLeft);
    // Points (30, 10) and (10, 40) put the item at (10, 10) with a line from (20, 0) to (0, 30).
    setLine(getControlPoints().first() - topLeft, getControlPoints().last() - topLeft);
}

WrappedPolygonItem::WrappedPolygonItem()
{
    setFilledLook(*this);
}

void WrappedPolygonItem::makeItemTransparent()
{
    setTransparentLook(*this);
}

bool WrappedPolygonItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    return setupWithPoints(config, [this](const QPointF& position) {
        QList<QPointF> points;
        // Keeps the stored order, which defines the outline, and shifts each point from
        // item-relative to absolute coordinates.
        for (const bv::Point2DD& point : getPoints()) {
            points.append(position + bv::QtFactory::toQPoint(point));
        }
        return points;
    });
}

void WrappedPolygonItem::controlPointsChanged()
{
    // Two or more points are enough, so the shape is rebuilt as each further point is added.
    if (!mayBuildGeometry(2, true, "WrappedPolygonItem::controlPointsChanged")) {
        return;
    }
    // Serves as a "nothing found yet" mark: the first smaller coordinate replaces it, separately
    // for x and y.
    constexpr double largest = std::numeric_limits<double>::max();
    QPointF topLeft(largest, largest);
    for (const QPointF& point : getControlPoints()) {
        // A coordinate that is not a number never compares smaller.
        if (point.x() < topLeft.x()) {
            topLeft.setX(point.x());
        }
        if (point.y() < topLeft.y()) {
            topLeft.setY(point.y());
        }
    }
    // If the mark survives on either axis, no point gave a usable coordinate there. Returning now
    // leaves the previous position and points as they were.
    if (topLeft.x() == largest || topLeft.y() == largest) {
        BV_LOG_AS("WrappedPolygonItem::controlPointsChanged", bv::ERROR_LOG, "Invalid points");
        return;
    }
    std::list<bv::Point2DD> points;
    for (const QPointF& point : getControlPoints()) {
        // Makes the points relative to the smallest x and y, which may come from different points.
        // From (10, 20), (30, 5) and (20, 40) the corner is (10, 5) and the stored points are (0,
        // 15), (20, 0) and (10, 35).
        points.push_back(bv::QtFactory::toPoint2D(point - topLeft));
    }
    setGraphicsItemPos(topLeft);
    setPoints(points);
}

WrappedRectItem::WrappedRectItem()
{
    setFilledLook(*this);
}

void WrappedRectItem::makeItemTransparent()
{
    setTransparentLook(*this);
}

bool WrappedRectItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    return setupWithPoints(config, [this](const QPointF& position) {
        // Position and size give two opposite corners, which is what spannedBox needs to recover
        // the same box.
        return QList<QPointF>{position,
                              position + QPointF(getRectangleSize().getWidth(), getRectangleSize().getHeight())};
    });
}

void WrappedRectItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedRectItem::controlPointsChanged")) {
        return;
    }
    const QRectF box = spannedBox();
    setGraphicsItemPos(box.topLeft());
    setRectangleSize(box.size());
}

WrappedSquareItem::WrappedSquareItem()
{
    setFilledLook(*this);
}

void WrappedSquareItem::makeItemTransparent()
{
    setTransparentLook(*this);
}

bool WrappedSquareItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg*)
{
    refuseConfiguration("WrappedSquareItem::setupDesignerItemFromConfig");
    return false;
}

void WrappedSquareItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedSquareItem::controlPointsChanged")) {
        return;
    }
    const QRectF box = spannedBox();
    const double side = std::min(box.width(), box.height());
    // The square sits at the box's top left corner even when the user drew towards it. From (50,
    // 50) to (10, 20) the box is 40 by 30, so the square runs from (10, 20) to (40, 50).
    setGraphicsItemPos(box.topLeft());
    setRectangleSize(QSizeF(side, side));
}

WrappedTextItem::WrappedTextItem()
{
    setText("Text");
    setTextPainter(styled(bv::ColorStyleValueEntry::GraphicsItemForeground));
}

bool WrappedTextItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    // A text needs only its position as a control point, so the lambda reads nothing from the
    // item.
    return setupWithPoints(config, [](const QPointF& position) { return QList<QPointF>{position}; });
}

void WrappedTextItem::controlPointsChanged()
{
    if (!mayBuildGeometry(1, false, "WrappedTextItem::controlPointsChanged")) {
        return;
    }
    setGraphicsItemPos(getControlPoints().first());
}

WrappedTriangleItem::WrappedTriangleItem()
{
    setFilledLook(*this);
}

void WrappedTriangleItem::makeItemTransparent()
{
    setTransparentLook(*this);
}

bool WrappedTriangleItem::setupDesignerItemFromConfig(const bv::GraphicsItemCfg* config)
{
    return setupWithPoints(config, [this](const QPointF& position) {
        // The size is that of the enclosing box, so its two opposite corners suffice and the
        // triangle's own corners are not needed.
        return QList<QPointF>{position,
                              position + QPointF(getTriangleSize().getWidth(), getTriangleSize().getHeight())};
    });
}

void WrappedTriangleItem::controlPointsChanged()
{
    if (!mayBuildGeometry(2, false, "WrappedTriangleItem::controlPointsChanged")) {
        return;
    }
    const QRectF box = spannedBox();
    setGraphicsItemPos(box.topLeft());
    setTriangleSize(box.size());
}
