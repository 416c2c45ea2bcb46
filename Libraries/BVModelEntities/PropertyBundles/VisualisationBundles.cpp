#include "BVModelEntities/PropertyBundles/VisualisationBundles.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/PropertyBundles/BundleTexts.h"
#include "BVSystem/Text/NumberText.h"

namespace {

using ScalarTexts = PropertiesVisUnstructuredScalar;
using VectorTexts = PropertiesVisCartesianVector;

PropertyDefiner define3dGroup(EntityBase* host, std::string group)
{
    return {host->getProperties(), std::move(group), "3D Visualization"};
}

template <typename Texts>
typename Texts::VisualizationType getVisualisationType(const EntityBase* host)
{
    return Texts::GetVisualizationType(PropertyHelper::getSelectionPropertyValue(host, Texts::GetNameVisType()));
}

void addComponentSelection(const PropertyDefiner& group)
{
    using Texts = PropertiesVisComponent;
    group.addSelection(Texts::GetNameVisComponent(),
                       {Texts::GetValueComponentX(), Texts::GetValueComponentY(), Texts::GetValueComponentZ(),
                        Texts::GetValueAbsolute()},
                       Texts::GetValueAbsolute());
}

void addMeshAndIsolines(EntityBase* host)
{
    const PropertyDefiner general = define3dGroup(host, "General");
    general.addBool(PropertiesVisContour::GetNameShow2DMesh(), false);
    general.addColor(PropertiesVisContour::GetName2DMeshColor(), {255, 255, 255});
    const PropertyDefiner contour = general.inGroup("Contour");
    contour.addBool(PropertiesVisContour::GetNameShow2DIsolines(), true);
    contour.addColor(PropertiesVisContour::GetName2DIsolineColor(), {0, 0, 0});
}

void addPointSettings(EntityBase* host)
{
    const PropertyDefiner points = define3dGroup(host, "Points");
    points.addDoubleAbove(ScalarTexts::GetNamePointScale(), 1.0, 0.0);
    points.addCount(ScalarTexts::GetNameMaxPoints(), 1000, 1);
}

void addArrowShape(EntityBase* host)
{
    const PropertyDefiner arrows = define3dGroup(host, "Arrows");
    arrows.addSelection(VectorTexts::GetNameArrowType(),
                        {VectorTexts::GetValueArrowTypeShaded(), VectorTexts::GetValueArrowTypeFlat(),
                         VectorTexts::GetValueArrowTypeHedgehog()},
                        VectorTexts::GetValueArrowTypeShaded());
    arrows.addDoubleAbove(VectorTexts::GetNameArrowScale(), 1.0, 0.0);
}

void addArrowLimit(EntityBase* host)
{
    define3dGroup(host, "Arrows").addCount(VectorTexts::GetNameMaxArrows(), 1000, 1);
}

bool showMeshAndIsolines(EntityProperties& properties, bool mesh, bool isolines)
{
    using Texts = PropertiesVisContour;
    bool changed = properties.updateVisibility({Texts::GetNameShow2DMesh(), Texts::GetName2DMeshColor()}, mesh);
    changed |= properties.updateVisibility({Texts::GetNameShow2DIsolines(), Texts::GetName2DIsolineColor()}, isolines);
    return changed;
}

bool showPointsOrContour(EntityProperties& properties, bool points, bool contour)
{
    const bool changed = showMeshAndIsolines(properties, contour, contour);
    return properties.updateVisibility({ScalarTexts::GetNameMaxPoints(), ScalarTexts::GetNamePointScale()}, points) ||
           changed;
}

bool showArrowSettings(EntityProperties& properties, bool visible)
{
    return properties.updateVisibility(
        {VectorTexts::GetNameMaxArrows(), VectorTexts::GetNameArrowType(), VectorTexts::GetNameArrowScale()}, visible);
}

} // namespace

void PropertyBundleVis2D3D::setProperties(EntityBase* host)
{
    using Texts = PropertiesVis2D3D;
    const PropertyDefiner general(host->getProperties(), "General", "2D Visualization");
    general.addSelection(Texts::GetNameVisType(), {Texts::GetValueArrows(), Texts::GetValueContour()},
                         Texts::GetValueArrows());
    addComponentSelection(general);
    general.addCount(Texts::GetNamePlotDownSampling(), 0, 0);
}

bool PropertyBundleVis2D3D::updatePropertyVisibility(EntityBase* host)
{
    using Texts = PropertiesVis2D3D;
    const bool arrows = getVisualisationType<Texts>(host) == Texts::Arrows;
    bool changed = host->getProperties().updateVisibility({Texts::GetNameVisComponent()}, !arrows);
    changed |= host->getProperties().updateVisibility({Texts::GetNamePlotDownSampling()}, arrows);
    return changed;
}

void PropertyBundleVisUnstructuredScalarSurface::setProperties(EntityBase* host)
{
    using Texts = PropertiesVisUnstructuredScalarSurface;
    const PropertyDefiner general = define3dGroup(host, "General");
    general.addSelection(Texts::GetNameVisType(), {Texts::GetValuePoints(), Texts::GetValueContour2D()},
                         Texts::GetValueContour2D());
    addMeshAndIsolines(host);
    addPointSettings(host);
}

bool PropertyBundleVisUnstructuredScalarSurface::updatePropertyVisibility(EntityBase* host)
{
    using Texts = PropertiesVisUnstructuredScalarSurface;
    const auto type = getVisualisationType<Texts>(host);
    return type != Texts::UnknownType &&
           showPointsOrContour(host->getProperties(), type == Texts::Points, type == Texts::Contour2D);
}

void PropertyBundleVisUnstructuredScalarVolume::setProperties(EntityBase* host)
{
    const PropertyDefiner general = define3dGroup(host, "General");
    general.addSelection(
        ScalarTexts::GetNameVisType(),
        {ScalarTexts::GetValueIsosurface(), ScalarTexts::GetValuePoints(), ScalarTexts::GetValueContour2D()},
        ScalarTexts::GetValueContour2D());
    general.inGroup("Isosurfaces")
        .addInteger(ScalarTexts::GetNameNumberIsosurfaces(), 1, 1, ScalarTexts::MaxNumberIsosurfaces);
    addMeshAndIsolines(host);
    addPointSettings(host);
}

bool PropertyBundleVisUnstructuredScalarVolume::updatePropertyVisibility(EntityBase* host)
{
    const auto type = getVisualisationType<ScalarTexts>(host);
    if (type == ScalarTexts::UnknownType)
        return false;
    EntityProperties& properties = host->getProperties();
    bool changed = showPointsOrContour(properties, type == ScalarTexts::Points, type == ScalarTexts::Contour2D);
    changed |= properties.updateVisibility({ScalarTexts::GetNameNumberIsosurfaces()}, type == ScalarTexts::Isosurface);
    return changed;
}

bool PropertyBundleVisUnstructuredScalarVolume::is2dType(const EntityBase* host) const
{
    return getVisualisationType<ScalarTexts>(host) == ScalarTexts::Contour2D;
}

void PropertyBundleVisUnstructuredVectorSurface::setProperties(EntityBase* host)
{
    addArrowShape(host);
    addArrowLimit(host);
}

bool PropertyBundleVisUnstructuredVectorSurface::updatePropertyVisibility(EntityBase* host)
{
    return showArrowSettings(host->getProperties(), true);
}

void PropertyBundleVisUnstructuredVectorVolume::setProperties(EntityBase* host)
{
    const PropertyDefiner general = define3dGroup(host, "General");
    general.addSelection(
        VectorTexts::GetNameVisType(),
        {VectorTexts::GetValueArrows3D(), VectorTexts::GetValueArrows2D(), VectorTexts::GetValueContour2D()},
        VectorTexts::GetValueArrows3D());
    addComponentSelection(general.inGroup("Contour"));
    addArrowShape(host);
    addMeshAndIsolines(host);
    addArrowLimit(host);
}

bool PropertyBundleVisUnstructuredVectorVolume::updatePropertyVisibility(EntityBase* host)
{
    const auto type = getVisualisationType<VectorTexts>(host);
    if (type == VectorTexts::UnknownType)
        return false;
    const bool contour = type == VectorTexts::Contour2D;
    EntityProperties& properties = host->getProperties();
    bool changed = properties.updateVisibility({VectorTexts::GetNameVisComponent()}, contour);
    changed |= showArrowSettings(properties, !contour);
    changed |= showMeshAndIsolines(properties, is2dType(host), contour);
    return changed;
}

bool PropertyBundleVisUnstructuredVectorVolume::is2dType(const EntityBase* host) const
{
    const auto type = getVisualisationType<VectorTexts>(host);
    return type == VectorTexts::Arrows2D || type == VectorTexts::Contour2D;
}

void PropertyBundleVisVtkVectorVolumeComplex::setProperties(EntityBase* host)
{
    PropertyBundleVisUnstructuredVectorVolume::setProperties(host);
    const PropertyDefiner complex = define3dGroup(host, "Complex");
    complex.addSelection(VectorTexts::GetNameVisQuantity(),
                         {VectorTexts::GetValueQuantityReal(), VectorTexts::GetValueQuantityImag(),
                          VectorTexts::GetValueQuantityMag(), VectorTexts::GetValueQuantityPhase(),
                          VectorTexts::GetValueQuantityPhaseProjected()},
                         VectorTexts::GetValueQuantityPhaseProjected());
    complex.addDouble(VectorTexts::GetNamePhase(), 0.0);
}

bool PropertyBundleVisVtkVectorVolumeComplex::updatePropertyVisibility(EntityBase* host)
{
    const bool changed = PropertyBundleVisUnstructuredVectorVolume::updatePropertyVisibility(host);
    const std::string quantity = PropertyHelper::getSelectionPropertyValue(host, VectorTexts::GetNameVisQuantity());
    const bool needsPhase = VectorTexts::GetVisualizationQuantity(quantity) == VectorTexts::PhaseProjected;
    return host->getProperties().updateVisibility({VectorTexts::GetNamePhase()}, needsPhase) || changed;
}

void PropertyBundleVisVtkVectorVolumeTime::setProperties(EntityBase* host)
{
    PropertyBundleVisUnstructuredVectorVolume::setProperties(host);
    define3dGroup(host, "Time").addSelection(VectorTexts::GetNameTime(), {}, "");
}

void PropertyBundleVisVtkVectorVolumeTime::setTimeList(EntityBase* host, const std::list<double>& times)
{
    std::vector<std::string> options;
    for (const double time : times)
        options.push_back(bv::NumberText::toScientific(time));
    PropertyHelper::setSelectionPropertyValue(options, host, VectorTexts::GetNameTime());
}
