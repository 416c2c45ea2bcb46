/*
 * Builds the property rows of each designed shape and applies edited rows back to it. Filling goes
 * one way: the shared rows are added first, then the shape's own group, and the finished
 * configuration is given to the grid if one is attached. An edit goes the other way: the shared
 * base gets the first chance, then the shape compares group and row name, and what is left is
 * logged as unknown. Shapes with a pen, or with an outline and a background, share helpers for
 * those rows. Row names are plain text in both directions, so each fill method and its change
 * handler must use the same ones.
 */
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVItemDesigner/Items/WrappedItems.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"

#include <QFontDatabase>

#include <limits>

// The property group of each kind of designed shape, and how an edit in it reaches the shape.

namespace {

// Used as the upper limit by addDouble, which makes its rows open upwards.
constexpr double largestDouble = std::numeric_limits<double>::max();

/// One edited property that the base has not taken.
struct Edit {
    const bv::Property* property;
    std::string group;
    std::string name;
    // Names the method that handles the edit, for the log. Only the pointer is kept, so it must
    // outlive the edit; the callers pass string literals.
    const char* origin;

    /// The property as the row's type, or null with the failed cast logged.
    template <class Kind>
    const Kind* as() const
    {
        // The cast can fail only through a mismatch between the row that was added and the handler
        // that reads it, so it is logged as an error and not treated as user input.
        const auto* kind = dynamic_cast<const Kind*>(property);
        if (!kind) {
            BV_LOG_AS(origin, bv::ERROR_LOG,
                      "Property cast failed { \"Property\": \"" + name + "\", \"Group\": \"" + group + "\" }");
        }
        return kind;
    }

    // For an edit that neither the base nor the shape recognised. It only logs; the shape stays as
    // it is.
    void unknown() const
    {
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "Unknown property { \"Property\": \"" + name + "\", \"Group\": \"" + group + "\" }");
    }
};

/// False when the base has applied the property, or it has no group (which is logged).
bool beginEdit(GraphicsItemDesignerItemBase& item, const bv::Property* property, const char* origin, Edit& edit)
{
    // Comes first because the base owns "General" and "Transform". When it returns true the edit
    // is finished, and the shape must not look at it again.
    if (item.basePropertyChanged(property)) {
        return false;
    }
    const bv::PropertyGroup* group = property->getParentGroup();
    // The base returns false for a property without a group too, so the pointer still has to be
    // checked before the name is read from it.
    if (!group) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Data mismatch");
        return false;
    }
    // Group and row name are copied as strings, while the property itself is only pointed to, so
    // the edit may be used only while that property lives.
    edit = {property, group->getName(), property->getPropertyName(), origin};
    return true;
}

void fillGrid(GraphicsItemDesignerItemBase& item, bv::PropertyGridCfg& config)
{
    // Without an attached grid there is nothing to show, and the configuration is simply dropped.
    if (bv::PropertyGrid* grid = item.getPropertyGrid()) {
        grid->setupGridFromConfig(config);
    }
}

// Adds the shared groups before the shape's own. The configuration is a local of the calling fill
// method, so the returned group is used only until that method ends.
bv::PropertyGroup* beginFill(GraphicsItemDesignerItemBase& item, bv::PropertyGridCfg& config, const char* group)
{
    item.fillBasePropertyGrid(config);
    return config.addRootGroup(group);
}

// Limits the row to 0 and above. The tip may be null, in which case none is set.
bv::PropertyDouble* addDouble(bv::PropertyGroup* group, const char* name, double value, const char* tip = nullptr)
{
    auto* property = group->addProperty<bv::PropertyDouble>(name, value, 0.0, largestDouble);
    if (tip) {
        property->setPropertyTip(tip);
    }
    return property;
}

// The counterpart of applyLine, which looks for exactly these two names.
void addLineProperties(bv::PropertyGroup* group, const bv::PenFCfg& pen)
{
    group->addProperty<bv::PropertyPainter2D>("Line Painter", pen.getPainter());
    addDouble(group, "Line Width", pen.getWidth());
}

// Works for any shape that offers getOutline and getBackgroundPainter. applyFilled looks for the
// same three names.
template <class Item>
void addFilledProperties(bv::PropertyGroup* group, const Item& item)
{
    group->addProperty<bv::PropertyPainter2D>("Border Painter", item.getOutline().getPainter());
    addDouble(group, "Border Width", item.getOutline().getWidth());
    group->addProperty<bv::PropertyPainter2D>("Background Painter", item.getBackgroundPainter());
}

/// "Line Painter" and "Line Width": a copy of the pen with one value replaced. True when the name was one of them.
template <class Item>
bool applyLine(Item& item, const Edit& edit)
{
    if (edit.name == "Line Painter") {
        if (const auto* painter = edit.as<bv::PropertyPainter2D>()) {
            bv::PenFCfg pen = item.getLineStyle();
            // The shape gets a painter of its own and not the one held by the property. A property
            // without a painter passes null on, so the check also keeps createCopy from being
            // called through a null pointer.
            pen.setPainter(painter->getPainter() ? painter->getPainter()->createCopy() : nullptr);
            item.setLineStyle(pen);
        }
        // True even when the cast failed: the name was recognised and the failure is already
        // logged, so the caller must not report the row as unknown as well.
        return true;
    }
    if (edit.name == "Line Width") {
        if (const auto* width = edit.as<bv::PropertyDouble>()) {
            bv::PenFCfg pen = item.getLineStyle();
            pen.setWidth(width->getValue());
            item.setLineStyle(pen);
        }
        return true;
    }
    return false;
}

/// "Border Painter", "Border Width" and "Background Painter". True when the name was one of them.
template <class Item>
bool applyFilled(Item& item, const Edit& edit)
{
    if (edit.name == "Border Painter") {
        if (const auto* painter = edit.as<bv::PropertyPainter2D>()) {
            // Starting from the present outline keeps its width while the painter is replaced; the
            // width row below keeps the painter in the same way.
            bv::PenFCfg pen = item.getOutline();
            pen.setPainter(painter->getPainter() ? painter->getPainter()->createCopy() : nullptr);
            item.setOutline(pen);
        }
        return true;
    }
    if (edit.name == "Border Width") {
        if (const auto* width = edit.as<bv::PropertyDouble>()) {
            bv::PenFCfg pen = item.getOutline();
            pen.setWidth(width->getValue());
            item.setOutline(pen);
        }
        return true;
    }
    if (edit.name == "Background Painter") {
        if (const auto* painter = edit.as<bv::PropertyPainter2D>()) {
            // The background is a bare painter and not part of a pen, so it is set directly and
            // needs no copy of other values.
            item.setBackgroundPainter(painter->getPainter() ? painter->getPainter()->createCopy() : nullptr);
        }
        return true;
    }
    return false;
}

/// Applies a double of the row, when the property is one.
template <class Apply>
void withDouble(const Edit& edit, Apply apply)
{
    // With a row of another type the function is never called; the failed cast is logged by the
    // edit.
    if (const auto* number = edit.as<bv::PropertyDouble>()) {
        apply(number->getValue());
    }
}

} // namespace

void WrappedArcItem::fillPropertyGrid()
{
    // Built afresh on each call from the shape's current values, so calling this again refreshes
    // the rows.
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Arc");
    const bv::RectD& rect = getArcRect();
    addDouble(group, "Arc X", rect.getLeft(), "X arc rect position relative to the item's X position.");
    addDouble(group, "Arc Y", rect.getTop(), "Y arc rect position relative to the item's Y position.");
    addDouble(group, "Width", rect.getWidth());
    addDouble(group, "Height", rect.getHeight());
    // The shape keeps sixteenths of a degree.
    addDouble(group, "Start Angle", getStartAngle() * 0.0625);
    // Multiplying by 0.0625 divides by 16: a stored span of 1440 is shown as 90 degrees. The
    // change handler multiplies by 16 to get back.
    addDouble(group, "Span Angle", getSpanAngle() * 0.0625);
    addLineProperties(group, getLineStyle());
    fillGrid(*this, config);
}

void WrappedArcItem::propertyChanged(const bv::Property* property)
{
    // The empty braces set the pointers to null until beginEdit fills them in. After it returns
    // false the edit holds nothing usable, so the method leaves at once.
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedArcItem::propertyChanged", edit)) {
        return;
    }
    // A copy, because the shape takes its rectangle only as a whole. Each branch changes one part
    // of it and hands it back, so the rest keeps its value.
    bv::RectD rect = getArcRect();
    // The group is checked before any name, so that a row such as "Width" is only accepted from
    // this shape's own group.
    if (edit.group != "Arc") {
        edit.unknown();
    } else if (edit.name == "Arc X") {
        withDouble(edit, [&](double x) {
            // The move takes both coordinates, so the top is passed unchanged when only X was
            // edited.
            rect.moveTo({x, rect.getTop()});
            setArcRect(rect);
        });
    } else if (edit.name == "Arc Y") {
        withDouble(edit, [&](double y) {
            rect.moveTo({rect.getLeft(), y});
            setArcRect(rect);
        });
    } else if (edit.name == "Width") {
        withDouble(edit, [&](double width) {
            rect.setWidth(width);
            setArcRect(rect);
        });
    } else if (edit.name == "Height") {
        withDouble(edit, [&](double height) {
            rect.setHeight(height);
            setArcRect(rect);
        });
    } else if (edit.name == "Start Angle") {
        // Turns degrees into the stored unit: 45 degrees become 45 * 16 = 720.
        withDouble(edit, [&](double degrees) { setStartAngle(degrees * 16.0); });
    } else if (edit.name == "Span Angle") {
        withDouble(edit, [&](double degrees) { setSpanAngle(degrees * 16.0); });
    } else if (!applyLine(*this, edit)) {
        // The names shared with other line shapes are tried last. Only when these do not match
        // either is the row unknown.
        edit.unknown();
    }
}

void WrappedCircleItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Circle");
    // One row stands for both radii. Reading the X radius is enough as long as they are equal,
    // which the change handler keeps by writing both.
    addDouble(group, "Radius", getRadiusX());
    addFilledProperties(group, *this);
    fillGrid(*this, config);
}

void WrappedCircleItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedCircleItem::propertyChanged", edit)) {
        return;
    }
    if (edit.group != "Circle") {
        edit.unknown();
    } else if (edit.name == "Radius") {
        // A circle is an ellipse with equal radii, so both are set in one call: an edit to 12 sets
        // (12, 12).
        withDouble(edit, [&](double radius) { setRadius(radius, radius); });
    } else if (!applyFilled(*this, edit)) {
        edit.unknown();
    }
}

void WrappedEllipseItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Ellipse");
    // Unlike the circle, the ellipse shows its radii as two rows, and each one goes to its own
    // setter.
    addDouble(group, "Radius X", getRadiusX());
    addDouble(group, "Radius Y", getRadiusY());
    addFilledProperties(group, *this);
    fillGrid(*this, config);
}

void WrappedEllipseItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedEllipseItem::propertyChanged", edit)) {
        return;
    }
    if (edit.group != "Ellipse") {
        edit.unknown();
    } else if (edit.name == "Radius X") {
        withDouble(edit, [&](double radius) { setRadiusX(radius); });
    } else if (edit.name == "Radius Y") {
        withDouble(edit, [&](double radius) { setRadiusY(radius); });
    } else if (!applyFilled(*this, edit)) {
        edit.unknown();
    }
}

void WrappedLineItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Line");
    // The end points are in the item's own coordinates, so moving the item through "Position X"
    // does not change these rows.
    const QLineF line = getLine();
    addDouble(group, "X1", line.x1(), "The X1 line position relative to the item's X position.");
    addDouble(group, "Y1", line.y1(), "The Y1 line position relative to the item's Y position.");
    addDouble(group, "X2", line.x2(), "The X2 line position relative to the item's X position.");
    addDouble(group, "Y2", line.y2(), "The Y2 line position relative to the item's Y position.");
    addLineProperties(group, getLineStyle());
    fillGrid(*this, config);
}

void WrappedLineItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedLineItem::propertyChanged", edit)) {
        return;
    }
    // Taken before the edit, to supply the three coordinates that stay.
    const QLineF line = getLine();
    if (edit.group != "Line") {
        edit.unknown();
    } else if (edit.name == "X1") {
        withDouble(edit, [&](double value) { setLine(value, line.y1(), line.x2(), line.y2()); });
    } else if (edit.name == "Y1") {
        withDouble(edit, [&](double value) { setLine(line.x1(), value, line.x2(), line.y2()); });
    } else if (edit.name == "X2") {
        // For a line from (0, 0) to (10, 5), an edit of "X2" to 20 calls setLine(0, 0, 20, 5).
        withDouble(edit, [&](double value) { setLine(line.x1(), line.y1(), value, line.y2()); });
    } else if (edit.name == "Y2") {
        withDouble(edit, [&](double value) { setLine(line.x1(), line.y1(), line.x2(), value); });
    } else if (!applyLine(*this, edit)) {
        edit.unknown();
    }
}

void WrappedPolygonItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    // The group has rows for the look of the polygon only; its corner points are not offered for
    // editing here.
    bv::PropertyGroup* group = beginFill(*this, config, "Polygon");
    addFilledProperties(group, *this);
    group->addProperty<bv::PropertyBool>("Fill Polygon", getFillPolygon());
    fillGrid(*this, config);
}

void WrappedPolygonItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedPolygonItem::propertyChanged", edit)) {
        return;
    }
    if (edit.group != "Polygon") {
        edit.unknown();
    } else if (edit.name == "Fill Polygon") {
        // Not a double, so withDouble does not fit, and the row is cast to its own type before it
        // is read.
        if (const auto* fill = edit.as<bv::PropertyBool>()) {
            setFillPolygon(fill->getValue());
        }
    } else if (!applyFilled(*this, edit)) {
        edit.unknown();
    }
}

void WrappedRectItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Rectangle");
    addDouble(group, "Width", getRectangleSize().getWidth());
    addDouble(group, "Height", getRectangleSize().getHeight());
    addFilledProperties(group, *this);
    // A whole number from 0 to 9999, unlike the double rows, so the change handler has to read it
    // as PropertyInt.
    group->addProperty<bv::PropertyInt>("Corner Radius", getCornerRadius(), 0, 9999);
    fillGrid(*this, config);
}

void WrappedRectItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedRectItem::propertyChanged", edit)) {
        return;
    }
    // Holds the size before the edit, from which the side that was not edited is taken.
    const bv::Size2DD size = getRectangleSize();
    if (edit.group != "Rectangle") {
        edit.unknown();
    } else if (edit.name == "Width") {
        // With a size of 40 by 30, an edit of "Width" to 50 sets 50 by 30.
        withDouble(edit, [&](double width) { setRectangleSize(QSizeF(width, size.getHeight())); });
    } else if (edit.name == "Height") {
        withDouble(edit, [&](double height) { setRectangleSize(QSizeF(size.getWidth(), height)); });
    } else if (edit.name == "Corner Radius") {
        if (const auto* radius = edit.as<bv::PropertyInt>()) {
            setCornerRadius(radius->getValue());
        }
    } else if (!applyFilled(*this, edit)) {
        edit.unknown();
    }
}

void WrappedSquareItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Square");
    // The width stands for both sides, which stay equal because an edit of this row sets them
    // together.
    addDouble(group, "Size", getRectangleSize().getWidth());
    addFilledProperties(group, *this);
    group->addProperty<bv::PropertyInt>("Corner Radius", getCornerRadius(), 0, 9999);
    fillGrid(*this, config);
}

void WrappedSquareItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedSquareItem::propertyChanged", edit)) {
        return;
    }
    if (edit.group != "Square") {
        edit.unknown();
    } else if (edit.name == "Size") {
        // The new side is used for width and height, so an edit to 25 gives 25 by 25 and the
        // square cannot turn into another rectangle here.
        withDouble(edit, [&](double side) { setRectangleSize(QSizeF(side, side)); });
    } else if (edit.name == "Corner Radius") {
        if (const auto* radius = edit.as<bv::PropertyInt>()) {
            setCornerRadius(radius->getValue());
        }
    } else if (!applyFilled(*this, edit)) {
        edit.unknown();
    }
}

void WrappedTextItem::fillPropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Text");
    group->addProperty<bv::PropertyString>("Text", getText());
    group->addProperty<bv::PropertyBool>("Text As Reference", getTextIsReference())
        ->setPropertyTip("If enabled the text will be evaluated from the string map when then item is created by the "
                         "GraphicsItemFactory.");
    // The list needs standard strings while Qt returns its own type, so each family name is
    // converted once, before the comparison with the item's family.
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families()) {
        families.push_back(family.toStdString());
    }
    // This check also protects families.front() below, which must not be called on an empty list.
    // The row is then left out and the remaining text rows are still added.
    if (families.empty()) {
        BV_LOG_AS("WrappedTextItem::fillPropertyGrid", bv::ERROR_LOG, "No font families found");
    } else {
        // A family that is not installed shows the first one, while the item keeps its own until one is picked.
        const bool known = std::find(families.begin(), families.end(), getFont().family()) != families.end();
        group->addProperty<bv::PropertyStringList>("Font Family", known ? getFont().family() : families.front(),
                                                   bv::PropertyStringList::Options(families));
    }
    // The size is given without explicit limits, unlike the corner radius of the rectangles.
    group->addProperty<bv::PropertyInt>("Text Size", getFont().size());
    group->addProperty<bv::PropertyBool>("Bold", getFont().isBold());
    group->addProperty<bv::PropertyBool>("Italic", getFont().isItalic());
    group->addProperty<bv::PropertyPainter2D>("Text Painter", getTextPainter());
    fillGrid(*this, config);
}

void WrappedTextItem::propertyChanged(const bv::Property* property)
{
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedTextItem::propertyChanged", edit)) {
        return;
    }
    // A copy of the whole font. The font rows each change one value in it and set it back, so an
    // edit of "Bold" keeps family, size and italic.
    bv::Font font = getFont();
    if (edit.group != "Text") {
        edit.unknown();
    } else if (edit.name == "Text") {
        if (const auto* text = edit.as<bv::PropertyString>()) {
            setText(text->getValue());
        }
    } else if (edit.name == "Text As Reference") {
        if (const auto* reference = edit.as<bv::PropertyBool>()) {
            setTextIsReference(reference->getValue());
        }
    } else if (edit.name == "Font Family") {
        if (const auto* family = edit.as<bv::PropertyStringList>()) {
            // The item's own family is given up only here, when an edit of the row arrives, and
            // not when the grid is filled.
            font.setFamily(family->getCurrent());
            setFont(font);
        }
    } else if (edit.name == "Text Size") {
        if (const auto* size = edit.as<bv::PropertyInt>()) {
            font.setSize(size->getValue());
            setFont(font);
        }
    } else if (edit.name == "Bold" || edit.name == "Italic") {
        if (const auto* on = edit.as<bv::PropertyBool>()) {
            // The two rows share a branch because they have the same type; the name decides which
            // of the two settings is changed, and the other stays as it was in the copy.
            edit.name == "Bold" ? font.setBold(on->getValue()) : font.setItalic(on->getValue());
            setFont(font);
        }
    } else if (edit.name == "Text Painter") {
        if (const auto* painter = edit.as<bv::PropertyPainter2D>()) {
            // As with the other painters, the text gets its own copy, or null when the property
            // has no painter.
            setTextPainter(painter->getPainter() ? painter->getPainter()->createCopy() : nullptr);
        }
    } else {
        // Text has neither outline nor background rows, so no shared helper is tried before the
        // row is logged as unknown.
        edit.unknown();
    }
}

void WrappedTriangleItem::fillPropertyGrid()
{
    using Cfg = bv::GraphicsTriangleItemCfg;
    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = beginFill(*this, config, "Triangle");
    addDouble(group, "Width", getTriangleSize().getWidth());
    addDouble(group, "Height", getTriangleSize().getHeight());
    // The choices are made with triangleShapeToString, and so is the current value, so the value
    // can be found among them. A new shape must be added to this list before it can be picked.
    std::vector<std::string> shapes;
    for (const Cfg::TriangleShape shape :
         {Cfg::TriangleShape::Triangle, Cfg::TriangleShape::Kite, Cfg::TriangleShape::IceCone}) {
        shapes.push_back(Cfg::triangleShapeToString(shape));
    }
    group->addProperty<bv::PropertyStringList>("Shape", Cfg::triangleShapeToString(getTriangleShape()),
                                               bv::PropertyStringList::Options(shapes));
    // Built like the shapes above; the order of the list is the order in which the options are
    // given to the row.
    std::vector<std::string> directions;
    for (const Cfg::TriangleDirection direction : {Cfg::TriangleDirection::Up, Cfg::TriangleDirection::Left,
                                                   Cfg::TriangleDirection::Right, Cfg::TriangleDirection::Down}) {
        directions.push_back(Cfg::triangleDirectionToString(direction));
    }
    group->addProperty<bv::PropertyStringList>("Direction", Cfg::triangleDirectionToString(getTrianlgeDirection()),
                                               bv::PropertyStringList::Options(directions));
    addFilledProperties(group, *this);
    fillGrid(*this, config);
}

void WrappedTriangleItem::propertyChanged(const bv::Property* property)
{
    using Cfg = bv::GraphicsTriangleItemCfg;
    Edit edit{};
    if (!beginEdit(*this, property, "WrappedTriangleItem::propertyChanged", edit)) {
        return;
    }
    // Width and height are edited in separate rows but set together, so the present size supplies
    // the one that was not edited.
    const bv::Size2DD size = getTriangleSize();
    if (edit.group != "Triangle") {
        edit.unknown();
    } else if (edit.name == "Width") {
        withDouble(edit, [&](double width) { setTriangleSize(QSizeF(width, size.getHeight())); });
    } else if (edit.name == "Height") {
        withDouble(edit, [&](double height) { setTriangleSize(QSizeF(size.getWidth(), height)); });
    } else if (edit.name == "Shape") {
        if (const auto* shape = edit.as<bv::PropertyStringList>()) {
            // The chosen text is turned back into the enumeration, which works only while this
            // conversion knows each text that the fill method offered. The direction below depends
            // on its own pair of conversions in the same way.
            setTriangleShape(Cfg::stringToTriangleShape(shape->getCurrent()));
        }
    } else if (edit.name == "Direction") {
        if (const auto* direction = edit.as<bv::PropertyStringList>()) {
            setTriangleDirection(Cfg::stringToTriangleDirection(direction->getCurrent()));
        }
    } else if (!applyFilled(*this, edit)) {
        edit.unknown();
    }
}
