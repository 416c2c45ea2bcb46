/*
 * Adds the curves to a plot's JSON, after the fields of the plot itself, and brings curves to
 * another version of the entity that they show.
 */
#include "BVGui/Plots/Plot1DDataBaseCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

Plot1DDataBaseCfg& Plot1DDataBaseCfg::operator=(const Plot1DCfg& plot)
{
    Plot1DCfg::operator=(plot);
    return *this;
}

template <>
struct json::FieldTable<Plot1DDataBaseCfg> {
    static constexpr std::tuple fields{BaseFields<Plot1DCfg>{}, Field{"Curves", &Plot1DDataBaseCfg::m_curves}};
};

void Plot1DDataBaseCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Plot1DDataBaseCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// Several curves may show the same entity, so the loop goes on after a match. For curves of that
// entity at versions 3 and 5 and a `version` of 5, only the first changes and the result is true.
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
