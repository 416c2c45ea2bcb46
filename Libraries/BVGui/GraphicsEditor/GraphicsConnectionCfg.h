#pragma once

#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionInfo.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgContainer.h"

namespace bv {

/// A connection together with how the editor draws it.
class BV_GUI_EXPORT GraphicsConnectionCfg : public GraphicsConnectionInfo {
public:
    enum class ConnectionShape {
        DirectLine,
        SmoothLine,
        XYLine,     ///< The horizontal leg comes first.
        YXLine,     ///< The vertical leg comes first.
        AutoXYLine, ///< The editor chooses between the two.
    };

    /// Both conversions log what they do not know and fall back to `DirectLine`.
    static std::string shapeToString(ConnectionShape shape);
    static ConnectionShape stringToShape(std::string_view text);

    using GraphicsConnectionInfo::GraphicsConnectionInfo;
    GraphicsConnectionCfg() = default;
    explicit GraphicsConnectionCfg(const ConstJsonObject& object) { GraphicsConnectionCfg::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// The ends in scene coordinates.
    const Point2DD& getOriginPos() const { return m_originPos; }
    void setOriginPos(const Point2DD& pos) { m_originPos = pos; }
    void setOriginPos(double x, double y) { m_originPos = {x, y}; }
    const Point2DD& getDestinationPos() const { return m_destinationPos; }
    void setDestinationPos(const Point2DD& pos) { m_destinationPos = pos; }
    void setDestinationPos(double x, double y) { m_destinationPos = {x, y}; }

    bool hasOriginLineTip() const { return !m_originTip.isEmpty(); }
    GraphicsItemCfg* getOriginLineTip() { return m_originTip.get(); }
    const GraphicsItemCfg* getOriginLineTip() const { return m_originTip.get(); }
    void setOriginLineTip(std::unique_ptr<GraphicsItemCfg> item) { m_originTip.replace(std::move(item)); }

    bool hasDestinationLineTip() const { return !m_destinationTip.isEmpty(); }
    GraphicsItemCfg* getDestinationLineTip() { return m_destinationTip.get(); }
    const GraphicsItemCfg* getDestinationLineTip() const { return m_destinationTip.get(); }
    void setDestinationLineTip(std::unique_ptr<GraphicsItemCfg> item) { m_destinationTip.replace(std::move(item)); }

    ConnectionShape getLineShape() const { return m_shape; }
    void setLineShape(ConnectionShape shape) { m_shape = shape; }
    const PenFCfg& getLineStyle() const { return m_pen; }
    void setLineStyle(PenFCfg pen) { m_pen = std::move(pen); }
    void setLineStyle(LineStyle style) { m_pen.setStyle(style); }
    double getLineWidth() const { return m_pen.getWidth(); }
    void setLineWidth(double width) { m_pen.setWidth(width); }
    const Painter2D* getLinePainter() const { return m_pen.getPainter(); }
    void setLinePainter(std::unique_ptr<Painter2D> painter) { m_pen.setPainter(std::move(painter)); }
    void setLineColor(const Color& color) { m_pen.setColor(color); }

    bool getHandlesState() const { return m_handlesState; }
    void setHandlesState(bool state) { m_handlesState = state; }

    GraphicsConnectionCfg getReversedConnectionCfg() const;

private:
    friend struct json::FieldTable<GraphicsConnectionCfg>;

    Point2DD m_originPos;
    GraphicsItemCfgContainer m_originTip;
    Point2DD m_destinationPos;
    GraphicsItemCfgContainer m_destinationTip;
    ConnectionShape m_shape = ConnectionShape::DirectLine;
    PenFCfg m_pen{2.0, nullptr};
    bool m_handlesState = true;
};

} // namespace bv
