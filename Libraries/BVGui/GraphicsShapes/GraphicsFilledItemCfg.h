#pragma once

#include "BVCore/Json/JsonFields.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVGui/Painters/Painter2DFactory.h"

#include <tuple>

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

    /// The fields of the background and the outline, in this order, for the tables of the kinds, which store the
    /// background under different names. Reading keeps the background when its member describes no painter.
    static constexpr auto lookFields(const char* backgroundKey)
    {
        return std::tuple{json::CustomField{backgroundKey, &GraphicsFilledItemCfg::m_background,
                                            Painter2DFactory::writeMember, Painter2DFactory::readMember},
                          json::Field{"Outline", &GraphicsFilledItemCfg::m_outline}};
    }

protected:
    explicit GraphicsFilledItemCfg(std::unique_ptr<Painter2D> background = nullptr);

private:
    PenFCfg m_outline;
    ClonePtr<Painter2D> m_background;
};

} // namespace bv
