#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Plots/IVisualisationPlot1D.h"

/// A Cartesian or polar plot of the curves that are its children. In a polar plot, the x axis is the azimuth and the
/// y axis the radius. A producer calls `createProperties` and `setStaticCurveQueryOptions`, and stores it.
class BV_MODEL_ENTITIES_EXPORT EntityResult1DPlot : public EntityContainer, public bv::IVisualisationPlot1D {
public:
    BV_ENTITY_CLASS(EntityResult1DPlot);

    explicit EntityResult1DPlot(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                ModelState* modelState = nullptr);

    void createProperties();
    /// Always true, since an edit can also change what the selections offer.
    bool updatePropertyVisibilities();
    void propertiesAboutToBeShown() override { updateCurveDependencies(); }
    /// Also asks for the plot to be drawn again.
    bool updateFromProperties() override;
    void refuseUnusableProperties() override;

    bv::Plot1DCfg::PlotType getPlotType() const;
    /// Throws std::invalid_argument, naming the property, for a fixed axis range that cannot be drawn as it stands.
    bv::Plot1DCfg getPlot() override;
    /// Throws when parameters are on offer and that of the x axis is not among them.
    void setPlot(const bv::Plot1DCfg& plot) override;
    /// The same, but offers that parameter alone, and the components of the plot's tuple.
    void setStaticCurveQueryOptions(const bv::Plot1DCfg& plot);

    /// Offers the components of a complex quantity for the axes of the given format. The polar axes can also show the
    /// parameters, except the first, which is the empty entry of the curves' lists.
    void setTupleSettings(const std::string& tupleType, const std::string& format,
                          const std::vector<std::string>& parameters);
    void hideAxisQuantityProperties();

    entityType getEntityType() const override { return Topology; }
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;

protected:
    int getSchemaVersion() const override { return 2; }

private:
    void readAxes(bv::Plot1DCfg& plot);
    std::list<std::string> getSecondaryParameters() const;
    void writeLayout(const bv::Plot1DCfg& plot);
    bool curvesMustBeReloaded() const;

    /// Offers the parameters and components that the curves have now.
    void updateCurveDependencies();
    void offerParameters(const std::vector<std::string>& parameters);
};
