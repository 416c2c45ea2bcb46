#pragma once

#include "BVGui/Drawing/Path2D.h"
#include "BVGui/GraphicsShapes/GraphicsFilledItemCfg.h"

namespace bv {

/// A free-form figure along a path. Its background is drawn only when it is set to be filled.
class BV_GUI_EXPORT GraphicsShapeItemCfg : public GraphicsFilledItemCfg {
public:
    static std::string className() { return "GraphicsShapeItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsShapeItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    Path2DF& getOutlinePath() { return m_path; }
    const Path2DF& getOutlinePath() const { return m_path; }
    void setOutlinePath(Path2DF path) { m_path = std::move(path); }
    bool getFillShape() const { return m_fill; }
    void setFillShape(bool fill) { m_fill = fill; }

private:
    friend struct json::FieldTable<GraphicsShapeItemCfg>;

    Path2DF m_path;
    bool m_fill = false;
};

} // namespace bv
