#pragma once

#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"

namespace bv {

/// A plot that carries the descriptions of its curves.
class BV_GUI_EXPORT Plot1DDataBaseCfg : public Plot1DCfg {
public:
    Plot1DDataBaseCfg() = default;
    explicit Plot1DDataBaseCfg(const Plot1DCfg& plot) : Plot1DCfg(plot) {}

    /// Keeps the curves.
    Plot1DDataBaseCfg& operator=(const Plot1DCfg& plot);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::list<Plot1DCurveCfg>& getCurves() const { return m_curves; }
    void setCurves(std::list<Plot1DCurveCfg> curves) { m_curves = std::move(curves); }
    void addCurve(Plot1DCurveCfg curve) { m_curves.push_back(std::move(curve)); }

    /// Sets the version of every curve of that entity. Returns whether any had another.
    bool updateCurveVersion(UID entityID, UID version);

private:
    friend struct json::FieldTable<Plot1DDataBaseCfg>;

    std::list<Plot1DCurveCfg> m_curves;
};

} // namespace bv
