/*
 * Extends the line item with two independent decorations, one for each end, and gives it its own
 * factory key, copy and JSON form.
 */
#pragma once

#include "BVGui/GraphicsShapes/GraphicsDecorationCfg.h"
#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"

namespace bv {

/// A straight line with a symbol at each end.
class BV_GUI_EXPORT GraphicsDecoratedLineItemCfg : public GraphicsLineItemCfg {
public:
    static std::string className() { return "GraphicsDecoratedLineItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        // Names the decorated type, so a copy made through a base pointer keeps both decorations.
        return std::make_unique<GraphicsDecoratedLineItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const GraphicsDecorationCfg& getFromDecoration() const { return m_fromDecoration; }
    // Replaces the decoration as a whole. To change one part, copy what the getter returns, alter
    // the copy and set it.
    void setFromDecoration(GraphicsDecorationCfg decoration) { m_fromDecoration = std::move(decoration); }
    const GraphicsDecorationCfg& getToDecoration() const { return m_toDecoration; }
    void setToDecoration(GraphicsDecorationCfg decoration) { m_toDecoration = std::move(decoration); }

private:
    friend struct json::FieldTable<GraphicsDecoratedLineItemCfg>;

    GraphicsDecorationCfg m_fromDecoration;
    GraphicsDecorationCfg m_toDecoration;
};

} // namespace bv
