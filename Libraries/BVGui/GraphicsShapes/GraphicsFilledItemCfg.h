#pragma once

#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// A figure with an outline and a background, which is transparent by default.
class BV_GUI_EXPORT GraphicsFilledItemCfg : public GraphicsItemCfg {
public:
    const PenFCfg& getOutline() const { return m_outline; }
    void setOutline(PenFCfg pen) { m_outline = std::move(pen); }
    const Painter2D* getOutlinePainter() const { return m_outline.getPainter(); }
    void setOutlinePainter(std::unique_ptr<Painter2D> painter) { m_outline.setPainter(std::move(painter)); }
    double getOutlineWidth() const { return m_outline.getWidth(); }
    void setOutlineWidth(double width) { m_outline.setWidth(width); }

    /// Never null.
    const Painter2D* getBackgroundPainter() const { return m_background.get(); }

    /// Null is logged and changes nothing.
    void setBackgroundPainter(std::unique_ptr<Painter2D> painter);
    void setBackgroundPainer(std::unique_ptr<Painter2D> painter) { setBackgroundPainter(std::move(painter)); }

    /// Leaves a transparent background behind.
    std::unique_ptr<Painter2D> takeBackgroundPainter();

protected:
    explicit GraphicsFilledItemCfg(std::unique_ptr<Painter2D> background = nullptr);

    /// The kinds store their background under different names. Reading keeps it when the member describes no painter.
    void writeLook(const char* backgroundKey, JsonValue& object, JsonAllocator& allocator) const;
    void readLook(const char* backgroundKey, const ConstJsonObject& object);

private:
    PenFCfg m_outline;
    ClonePtr<Painter2D> m_background;
};

} // namespace bv
