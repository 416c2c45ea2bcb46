/*
 * Turns the child elements of an SVG drawing into the parts of one graphics group and returns that
 * group as JSON. createItemFile walks the elements in order and hands the attributes of each path,
 * circle or text to the matching create function. Colours are stored as references to entries of
 * the colour style, so the stroke and fill colours in the drawing are not carried over. An unknown
 * element or path command ends in an exception, not in a partial item.
 */
#include "Generator/ItemFile.h"

#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsShapeItemCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "Generator/AssetFiles.h"

#include <QPainterPath>
#include <QTextStream>
#include <QXmlStreamReader>

namespace bv {

namespace {

constexpr ColorStyleValueEntry c_symbolInk = ColorStyleValueEntry::GraphicsItemLineColor;

void setSymbolOutline(GraphicsFilledItemCfg& figure)
{
    PenFCfg pen(1.5, c_symbolInk);
    pen.setCap(LineCapStyle::Round);
    pen.setJoinStyle(LineJoinStyle::Round);
    figure.setOutline(std::move(pen));
    figure.setGraphicsItemFlag(GraphicsItemCfg::StateStyle);
}

// Commands and numbers must be parted by white space: "M 0 0 L 10 5" is read, while "M0,0" is
// taken as one unknown command. Letters are absolute and are not implied, so each further point of
// a line needs its own L.
QPainterPath parsePathData(QString data)
{
    QTextStream words(&data);
    const auto point = [&words] {
        QPointF read;
        words >> read.rx() >> read.ry();
        return read;
    };
    QPainterPath path;
    for (QString command; !words.atEnd();) {
        words >> command;
        if (command == "M") {
            path.moveTo(point());
        } else if (command == "L") {
            path.lineTo(point());
        } else if (command == "C") {
            // A braced list is evaluated from left to right, so the points are read in the order
            // of the text. As direct arguments of cubicTo, their order would be unspecified.
            const QPointF points[] = {point(), point(), point()};
            path.cubicTo(points[0], points[1], points[2]);
        } else if (command == "Z") {
            path.closeSubpath();
        } else {
            // Unknown letters share the stream's status with bad or missing numbers, so the check
            // below covers both.
            words.setStatus(QTextStream::ReadCorruptData);
        }
        if (words.status() != QTextStream::Ok)
            throw std::runtime_error("unsupported path data: " + data.toStdString());
    }
    return path;
}

std::unique_ptr<GraphicsItemCfg> createShapePart(const QXmlStreamAttributes& attributes)
{
    // The editor takes a shape's bounds to begin at the shape's own origin.
    QPainterPath path = parsePathData(attributes.value("d").toString());
    // For "M 10 20 L 30 40" the corner is (10, 20): the points become (0, 0) and (20, 20), and
    // setPosition puts the shape back at (10, 20). The bounds follow the curve itself, so control
    // points may still turn negative.
    const QPointF corner = path.boundingRect().topLeft();
    path.translate(-corner);

    auto shape = std::make_unique<GraphicsShapeItemCfg>();
    const auto at = [&path](int index) { return Point2DD(path.elementAt(index).x, path.elementAt(index).y); };
    // QPainterPath stores a curve as three elements, of which only the first is a CurveTo. The
    // other two match no branch and are passed over, as the curve has already read them. A closed
    // subpath needs no branch either, since it is stored as a line back to its start.
    for (int index = 0; index < path.elementCount(); ++index) {
        if (path.elementAt(index).isMoveTo())
            shape->getOutlinePath().moveTo(at(index));
        else if (path.elementAt(index).isLineTo())
            shape->getOutlinePath().lineTo(at(index));
        else if (path.elementAt(index).isCurveTo())
            shape->getOutlinePath().berzierTo(at(index), at(index + 1), at(index + 2));
    }
    shape->setPosition(corner.x(), corner.y());
    setSymbolOutline(*shape);
    // The presence of the attribute decides, not its value.
    if (attributes.hasAttribute("fill")) {
        shape->setFillShape(true);
        shape->setBackgroundPainter(std::make_unique<StyleRefPainter2D>(c_symbolInk));
    }
    return shape;
}

std::unique_ptr<GraphicsItemCfg> createCirclePart(const QXmlStreamAttributes& attributes)
{
    const double radius = attributes.value("r").toDouble();
    auto circle = std::make_unique<GraphicsEllipseItemCfg>(radius, radius);
    // SVG places a circle by its centre, the item by the corner of its box: cx 50 with r 5 gives x
    // 45.
    circle->setPosition(attributes.value("cx").toDouble() - radius, attributes.value("cy").toDouble() - radius);
    setSymbolOutline(*circle);
    // An id makes the circle a connection point and becomes its name; without one it stays a plain
    // outline.
    if (attributes.hasAttribute("id")) {
        circle->setName(attributes.value("id").toString().toStdString());
        circle->setBackgroundPainter(
            std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemConnectableBackground));
        circle->setGraphicsItemFlag(GraphicsItemCfg::Connectable);
        circle->setConnectionDirection(ConnectionDirection::Out);
        circle->setAdditionalTriggerDistance(7.5);
    }
    return circle;
}

std::unique_ptr<GraphicsItemCfg> createTextPart(const QXmlStreamAttributes& attributes, const QString& key)
{
    auto text = std::make_unique<GraphicsTextItemCfg>(key.toStdString());
    text->setName(key.toStdString());
    text->setTextIsReference(true);
    text->setTextPainter(std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemForeground));
    // A drawing places a text by its baseline, the editor by its top.
    text->setPosition(attributes.value("x").toDouble(), attributes.value("y").toDouble() - text->getTextFont().size());
    return text;
}

} // namespace

QByteArray createItemFile(const QString& svgPath)
{
    QXmlStreamReader svg(readAsset(svgPath));
    // Enters the root element, whatever its name, so that the loop sees its children.
    svg.readNextStartElement();
    GraphicsGroupItemCfg item;
    while (svg.readNextStartElement()) {
        const QString element = svg.name().toString();
        const QXmlStreamAttributes attributes = svg.attributes();
        // This moves the reader on to the end tag, so the name and attributes are taken before it.
        // It also raises an error on a nested element, which keeps drawings flat.
        const QString content = svg.readElementText();
        if (element == "path")
            item.addItem(createShapePart(attributes));
        else if (element == "circle")
            item.addItem(createCirclePart(attributes));
        else if (element == "text")
            item.addItem(createTextPart(attributes, content));
        else
            svg.raiseError("unsupported element " + element);
    }
    // Malformed XML and raised errors both stop the loop, so one check after it is enough.
    if (svg.hasError())
        throw std::runtime_error((svgPath + ": " + svg.errorString()).toStdString());
    return QByteArray::fromStdString(item.toJson());
}

} // namespace bv
