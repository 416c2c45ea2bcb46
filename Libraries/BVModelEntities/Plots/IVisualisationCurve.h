#pragma once

#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVModelEntities/Export.h"

namespace bv {

/// An entity that the client draws as a curve of a plot. Callers find it with a dynamic cast.
class BV_MODEL_ENTITIES_EXPORT IVisualisationCurve {
public:
    virtual ~IVisualisationCurve() = default;

    virtual bool visualiseCurve() { return true; }
    virtual Plot1DCurveCfg getCurve() = 0;
    virtual void setCurve(const Plot1DCurveCfg& curve) = 0;
};

} // namespace bv
