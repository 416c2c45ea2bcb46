#pragma once

#include "VisualDataService/Drivers/PipelinePort.h"
#include "VisualDataService/Drivers/VtkDriver.h"

#include "BVModelEntities/PropertyBundles/PropertyBundleDataHandles.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

class vtkLookupTable;
class vtkMapper;

namespace bv::visual {

/// A driver that colours by a scalar through the entity's colour scale: the range from the data or from the
/// settings, linear or logarithmic, in "Colour Resolution" bands from blue to red. It describes the scale in the
/// colour ramp text and writes the range it found back into the entity's "Min" and "Max".
class VtkDriverWithScaling : public VtkDriver {
public:
    /// Takes the scaling settings and the entity's unit as the label. Drivers first delete the handles they had.
    void setProperties(EntityBase* visualisation) override;
    virtual void deletePropertyHandles();

    /// The range that the scaling method chooses, before any logarithmic adjustment. Throws std::invalid_argument
    /// "Not supported scaling method" for an unknown method, and, naming the visualisation, for values that give no
    /// finite range (see refuseUncolourableRange).
    std::pair<double, double> getScalingRange() const;

    /// Builds the lookup table, gives it to the mapper and describes it in the colour ramp. Throws
    /// std::invalid_argument for an unknown scaling method or function, and for a logarithmic scale of values that
    /// never rise above 0.
    void setupLookupTable(vtkMapper* mapper);
    /// Describes the table: its band boundaries from the lower to the upper end, and the colour of each band. Throws
    /// std::invalid_argument for a table whose range is not finite.
    void buildColorRamp(vtkLookupTable* table);
    void getColorRamp(std::string& colorRamp) const { colorRamp = m_colorRamp; }

    void setDataRange(const double range[2]) { m_dataRange = std::array<double, 2>{range[0], range[1]}; }

protected:
    /// Refuses, naming the visualisation, a range of values that no colour scale can span: VTK reports the range of
    /// values without one finite number (none at all, or all NaN) as one that falls, and counts infinities in.
    void refuseUncolourableRange(double min, double max) const;
    /// Forgets the range and the changed entities of the last build.
    virtual void beginBuild();
    /// With an automatic scale, stores the range that the colours span as the entity's "Min" and "Max", when they
    /// differ from it, and reports it among the found values. A fixed range is the user's and stays.
    void writeBackRange();

    /// The size 0.1 D k of the largest glyph at points within the bounds (D the diagonal, k the scale). A scene holds
    /// single-precision coordinates, so a scale whose glyphs reach beyond them is refused by the property's name.
    double glyphSize(const std::array<double, 6>& bounds, double diagonal, double scale,
                     const std::string& property) const;
    /// The magnitude of the vectors, whose range becomes the data range.
    PipelinePort magnitudeOf(const PipelinePort& vectors);
    /// The boundary edges of a cut, in one colour of fractions from 0 to 1.
    static void drawOutline(osg::Switch& root, const PipelinePort& cut, const std::array<double, 3>& colour);
    /// Bands of "Colour Resolution" values over the range, with the isolines between them when shown.
    void drawBands(osg::Switch& root, const PipelinePort& surface, const ContourLineSettings& settings,
                   std::pair<double, double> range, bool flatShaded);

    std::unique_ptr<PropertyBundleDataHandleScaling> m_scalingHandle;
    std::optional<std::array<double, 2>> m_dataRange;
    /// The range of the last lookup table, after the logarithmic adjustments.
    std::optional<std::array<double, 2>> m_tableRange;
    /// The visualisation's name, for refusals.
    std::string m_entityName;
    std::string m_colorRamp;
    std::string m_colorRampLabel;
};

} // namespace bv::visual
