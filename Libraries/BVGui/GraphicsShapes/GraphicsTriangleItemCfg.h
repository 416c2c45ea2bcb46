#pragma once

#include "BVGui/GraphicsShapes/GraphicsFilledItemCfg.h"

namespace bv {

/// An arrow-like figure that points to one side.
class BV_GUI_EXPORT GraphicsTriangleItemCfg : public GraphicsFilledItemCfg {
public:
    enum class TriangleDirection { Left, Up, Right, Down };
    enum class TriangleShape { Triangle, Kite, IceCone };

    /// The conversions warn of what they do not know and fall back to the defaults of the constructor.
    static std::string triangleDirectionToString(TriangleDirection direction);
    static TriangleDirection stringToTriangleDirection(std::string_view text);
    static std::string triangleShapeToString(TriangleShape shape);
    static TriangleShape stringToTriangleShape(std::string_view text);

    explicit GraphicsTriangleItemCfg(TriangleDirection direction = TriangleDirection::Right,
                                     TriangleShape shape = TriangleShape::Triangle)
        : m_direction(direction), m_shape(shape)
    {}

    static std::string className() { return "GraphicsTriangleItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsTriangleItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const Size2DD& getSize() const { return m_size; }
    void setSize(const Size2DD& size) { m_size = size; }
    TriangleDirection getTriangleDirection() const { return m_direction; }
    void setTriangleDirection(TriangleDirection direction) { m_direction = direction; }
    TriangleShape getTriangleShape() const { return m_shape; }
    void setTriangleShape(TriangleShape shape) { m_shape = shape; }

private:
    friend struct json::FieldTable<GraphicsTriangleItemCfg>;

    Size2DD m_size;
    TriangleDirection m_direction;
    TriangleShape m_shape;
};

} // namespace bv
