#include "BVGui/Plots/Plot1DDataBaseCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

Plot1DDataBaseCfg& Plot1DDataBaseCfg::operator=(const Plot1DCfg& plot)
{
    Plot1DCfg::operator=(plot);
    return *this;
}

void Plot1DDataBaseCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    Plot1DCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Curves", m_curves);
}

void Plot1DDataBaseCfg::setFromJsonObject(const ConstJsonObject& object)
{
    Plot1DCfg::setFromJsonObject(object);
    json::Reader(object).read("Curves", m_curves);
}

bool Plot1DDataBaseCfg::updateCurveVersion(UID entityID, UID version)
{
    bool changed = false;
    for (Plot1DCurveCfg& curve : m_curves) {
        if (curve.getEntityID() == entityID && curve.getEntityVersion() != version) {
            curve.setEntityVersion(version);
            changed = true;
        }
    }
    return changed;
}

} // namespace bv
