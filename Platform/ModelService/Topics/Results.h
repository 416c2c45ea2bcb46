#pragma once

#include "ModelService/Topics/Views.h"

class EntityVis2D3D;

namespace bv::modelService {

/// Plots with their curves, and pictures of fields, which their service computes when they are first shown.
class Results : public Topic {
public:
    explicit Results(Model& model);

private:
    void showPlot(EntityBase& entity, const VisualisationCfg& request);
    void showCurve(EntityBase& entity, const VisualisationCfg& request);
    void requestPicture(const Request& request);
    void adoptPicture(const Request& request);
    void adoptPlotRange(const Request& request);
    bool takeFoundValues(EntityBase& entity, const ConstJsonObject& values);
};

} // namespace bv::modelService
