/*
 * Turns the range of a scalar into colours: it chooses the range, spreads a VTK lookup table over
 * it, describes the table as JSON for the legend, and stores an automatic range in the entity.
 * setProperties comes first, as the scaling handle it makes is used nearly throughout. A build
 * then runs beginBuild, sets the data range (magnitudeOf does so), calls setupLookupTable and ends
 * with writeBackRange, which reads the range that the table left behind. The glyph, outline and
 * band helpers serve the derived drivers.
 */
#include "VisualDataService/Drivers/VtkDriverWithScaling.h"

#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

#include <vtkActor.h>
#include <vtkBandedPolyDataContourFilter.h>
#include <vtkFeatureEdges.h>
#include <vtkLookupTable.h>
#include <vtkMapper.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkVectorNorm.h>

#include "BVCore/Json/JsonTypes.h"
#include "BVSystem/Text/NumberText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace bv::visual {
namespace {

// Writes a key and its array, so an object must be open in the writer. The values must be finite,
// because rapidjson's writer by default refuses NaN and infinity and would leave the array
// incomplete; buildColorRamp checks its range before it calls this.
void writeNumbers(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* name,
                  const std::vector<double>& values)
{
    writer.Key(name);
    writer.StartArray();
    for (const double value : values)
        writer.Double(value);
    writer.EndArray();
}

} // namespace

void VtkDriverWithScaling::setProperties(EntityBase* visualisation)
{
    m_scalingHandle = std::make_unique<PropertyBundleDataHandleScaling>(visualisation);
    m_entityName = visualisation->getName();
    // An entity that is no EntityVis2D3D has no unit to give, and the label keeps what it held.
    if (const auto* field = dynamic_cast<const EntityVis2D3D*>(visualisation))
        m_colorRampLabel = field->getUnit();
}

void VtkDriverWithScaling::deletePropertyHandles()
{
    m_scalingHandle.reset();
}

std::pair<double, double> VtkDriverWithScaling::getScalingRange() const
{
    if (!m_scalingHandle)
        throw std::logic_error("The driver has no scaling settings");
    switch (m_scalingHandle->GetScalingMethod()) {
    // The handle has refused a fixed range that falls.
    case ScalingProperties::Range: return {m_scalingHandle->GetRangeMin(), m_scalingHandle->GetRangeMax()};
    case ScalingProperties::Auto: {
        // A global range is the one that the solver found over all of its results.
        if (!m_scalingHandle->GetGlobalRangeSet() && !m_dataRange)
            throw std::logic_error("The range of the values is not known yet");
        // The solver's range takes precedence, which is why the check above asks for a data range
        // only when there is none. With a global range of -1 to 3 and data from 100 to 200, the
        // colours span -1 to 3.
        const std::pair<double, double> range =
            m_scalingHandle->GetGlobalRangeSet()
                ? std::pair(m_scalingHandle->GetGlobalMin(), m_scalingHandle->GetGlobalMax())
                : std::pair((*m_dataRange)[0], (*m_dataRange)[1]);
        refuseUncolourableRange(range.first, range.second);
        return range;
    }
    default: throw std::invalid_argument("Not supported scaling method");
    }
}

void VtkDriverWithScaling::setupLookupTable(vtkMapper* mapper)
{
    // Cleared before anything can throw, so that a refused scale leaves an empty ramp and not the
    // one of an earlier table.
    m_colorRamp.clear();
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetNumberOfTableValues(m_scalingHandle->GetColourResolution());
    // Hue 0.667 is blue and 0 is red, so the lowest band is blue and the highest red.
    table->SetHueRange(0.667, 0.0);
    table->SetAlphaRange(1.0, 1.0);
    table->IndexedLookupOff();
    // Arrays of several components are coloured by their length, not by one component.
    table->SetVectorModeToMagnitude();

    auto [min, max] = getScalingRange();
    switch (m_scalingHandle->GetScalingFunction()) {
    case ScalingProperties::Linear: table->SetScaleToLinear(); break;
    case ScalingProperties::Log10:
        if (!(max > 0))
            throw std::invalid_argument("\"" + ScalingProperties::GetPropertyNameScalingFunction() + "\" of " +
                                        m_entityName + " is \"" + ScalingProperties::GetPropertyValueLogscaling() +
                                        "\", but its values reach only " + NumberText::toText(max) +
                                        "; a logarithmic scale needs values above 0, so choose \"" +
                                        ScalingProperties::GetPropertyValueLinScaling() + "\".");
        // Values at or below 0 take the lowest colour, three decades below the highest value.
        if (min <= 0)
            min = max / 1000;
        // Both ends are above 0 by now, as a logarithm needs: a top at or below 0 was refused and
        // a low end at or below 0 was raised. Values from -5 to 50 give a table from 0.05 to 50.
        table->SetScaleToLog10();
        break;
    default: throw std::invalid_argument("Not supported scaling function");
    }
    table->SetTableRange(min, max);
    m_tableRange = std::array<double, 2>{min, max};
    // Fills in the colours, which buildColorRamp reads back, so it has to come first. The mapper
    // gets the table last, and a refusal on the way leaves the mapper as it was.
    table->Build();
    buildColorRamp(table);
    mapper->SetLookupTable(table);
}

void VtkDriverWithScaling::buildColorRamp(vtkLookupTable* table)
{
    const double* range = table->GetTableRange();
    const double lo = range[0];
    const double hi = range[1];
    const vtkIdType bands = table->GetNumberOfTableValues();
    const bool logarithmic = table->GetScale() == VTK_SCALE_LOG10;
    // The exponents of the two ends. An end at or below 0 has no logarithm and takes -200 instead;
    // only the logarithmic branch of the boundary uses these.
    const double e = lo > 0 ? std::log10(lo) : -200.0;
    const double f = hi > 0 ? std::log10(hi) : -200.0;
    // Boundary i of the bands, evenly spaced in the value or in its exponent. Four linear bands
    // from 0 to 8 give 0, 2, 4, 6, 8; three logarithmic ones from 1 to 1000 have the exponents 0
    // to 3 and give 1, 10, 100, 1000.
    const auto boundary = [&](vtkIdType i) {
        const double fraction = double(i) / double(bands);
        return logarithmic ? std::pow(10.0, fraction * (f - e) + e) : lo + fraction * (hi - lo);
    };

    // A legend of numbers that are not finite would tell nothing true about the colours.
    refuseUncolourableRange(lo, hi);
    std::vector<double> values, red, green, blue;
    for (vtkIdType i = 0; i < bands; ++i) {
        double rgba[4];
        table->GetTableValue(i, rgba);
        red.push_back(rgba[0]);
        green.push_back(rgba[1]);
        blue.push_back(rgba[2]);
        values.push_back(boundary(i));
    }
    // The upper end of the last band: n bands have n colours but n + 1 boundaries. A table without
    // colours gets no boundary at all.
    if (bands > 0)
        values.push_back(boundary(bands));

    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    writer.Key("Label");
    writer.String(m_colorRampLabel.c_str(), rapidjson::SizeType(m_colorRampLabel.size()));
    writer.Key("NumberValues");
    writer.Int64(bands);
    writeNumbers(writer, "Values", values);
    writeNumbers(writer, "ColorR", red);
    writeNumbers(writer, "ColorG", green);
    writeNumbers(writer, "ColorB", blue);
    writer.EndObject();
    m_colorRamp.assign(text.GetString(), text.GetSize());
}

void VtkDriverWithScaling::refuseUncolourableRange(double min, double max) const
{
    // The width is tested too, since two finite ends can lie too far apart: from -1.5e308 to
    // 1.5e308 it overflows to infinity.
    if (std::isfinite(min) && std::isfinite(max) && min <= max && std::isfinite(max - min))
        return;
    // A single NaN end makes the comparison false and falls through to the last refusal; only a
    // falling range or two NaN ends mean that there was no finite value.
    if (min > max || (std::isnan(min) && std::isnan(max)))
        throw std::invalid_argument(m_entityName + " has no finite value, so it has no colours to show.");
    // With finite ends that do not fall, only the overflowing width can have failed the test
    // above.
    if (std::isfinite(min) && std::isfinite(max))
        throw std::invalid_argument("The values of " + m_entityName + " span from " + NumberText::toText(min) + " to " +
                                    NumberText::toText(max) +
                                    ", a width beyond any finite number, which no colour scale can divide.");
    throw std::invalid_argument(m_entityName +
                                " holds values that are infinite or no number, and a colour scale spans finite "
                                "values only.");
}

void VtkDriverWithScaling::writeBackRange()
{
    // Without a table in this build there is no range to store, and a fixed range is left alone.
    if (!m_tableRange || !m_scalingHandle || m_scalingHandle->GetScalingMethod() != ScalingProperties::Auto)
        return;
    const auto [min, max] = *m_tableRange;
    m_foundValues[ScalingProperties::GetPropertyNameRangeMin()] = min;
    m_foundValues[ScalingProperties::GetPropertyNameRangeMax()] = max;
    // The found values above are recorded even when the entity already holds this range. Its ID
    // and version are listed only after a real change, and are read after the update so that they
    // are the current ones.
    if (m_scalingHandle->UpdateMinMaxProperties(min, max)) {
        int64_t id = 0, version = 0;
        m_scalingHandle->GetEntityProperties(id, version);
        m_updatedIDs.push_back(UID(id));
        m_updatedVersions.push_back(UID(version));
        m_updateFlags.push_back(true);
    }
}

void VtkDriverWithScaling::beginBuild()
{
    // Were this range kept, getScalingRange would colour the next build by old data instead of
    // throwing that the range is not known yet.
    m_dataRange.reset();
    m_tableRange.reset();
    m_updatedIDs.clear();
    m_updatedVersions.clear();
    m_foundValues.clear();
}

double VtkDriverWithScaling::glyphSize(const std::array<double, 6>& bounds, double diagonal, double scale,
                                       const std::string& property) const
{
    // A diagonal of 10 and a scale of 2 give a size of 2; with a bound at -7 the farthest
    // coordinate is then 9.
    const double size = 0.1 * diagonal * scale;
    double reach = size;
    for (const double bound : bounds)
        reach = std::max(reach, std::abs(bound) + size);
    constexpr double largest = std::numeric_limits<float>::max();
    // Negated so that a NaN size is refused too: it stays in reach through every std::max, because
    // comparisons with NaN are false.
    if (!(reach < largest))
        throw std::invalid_argument("\"" + property + "\" of " + m_entityName + " is " + NumberText::toText(scale) +
                                    "; it would draw shapes " + NumberText::toGeneral(size, 3) +
                                    " long, and a picture holds coordinates up to " +
                                    NumberText::toGeneral(largest, 3) + " only.");
    return size;
}

PipelinePort VtkDriverWithScaling::magnitudeOf(const PipelinePort& vectors)
{
    auto norm = vtkSmartPointer<vtkVectorNorm>::New();
    vectors.connect(norm);
    // Keeps the true lengths, such as 5 for the vector (3, 4, 0); normalising would divide them by
    // the largest, and the legend would no longer show the field's values.
    norm->NormalizeOff();
    // The filter has to run here, since the next line reads the range from its output.
    norm->Update();
    setDataRange(norm->GetOutput()->GetScalarRange());
    return PipelinePort(norm);
}

void VtkDriverWithScaling::drawOutline(osg::Switch& root, const PipelinePort& cut, const std::array<double, 3>& colour)
{
    auto edges = vtkSmartPointer<vtkFeatureEdges>::New();
    cut.connect(edges);
    edges->BoundaryEdgesOn();
    edges->ColoringOff();
    const vtkSmartPointer<vtkActor> outline = actorOn(edges->GetOutputPort());
    // Otherwise the mapper would colour the edges by scalars carried over from the cut, and the
    // colour set below would not show.
    outline->GetMapper()->ScalarVisibilityOff();
    outline->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
    addActor(root, outline);
}

void VtkDriverWithScaling::drawBands(osg::Switch& root, const PipelinePort& surface,
                                     const ContourLineSettings& settings, std::pair<double, double> range,
                                     bool flatShaded)
{
    auto bands = vtkSmartPointer<vtkBandedPolyDataContourFilter>::New();
    surface.connect(bands);
    // Fills the filter's second output port, from which the isolines are drawn.
    bands->GenerateContourEdgesOn();
    // Each cell carries a value of its band and not the band's index, so the lookup table can
    // colour it by the same scale as the legend.
    bands->SetScalarModeToValue();
    // The values are evenly spaced with both ends included, whatever the scaling function: 5 of
    // them from 0 to 8 are 0, 2, 4, 6, 8.
    bands->GenerateValues(m_scalingHandle->GetColourResolution(), range.first, range.second);
    bands->Update();

    if (settings.GetShow2dIsolines()) {
        // The isolines lie exactly in the surface of the bands, and the offset keeps the two from
        // fighting for the same depth. The setting is static, so it holds for all VTK mappers.
        vtkMapper::SetResolveCoincidentTopologyToPolygonOffset();
        const vtkSmartPointer<vtkActor> isolines = actorOn(bands->GetOutputPort(1));
        isolines->GetMapper()->ScalarVisibilityOff();
        isolines->GetProperty()->SetColor(settings.GetColor2dIsolinesR(), settings.GetColor2dIsolinesG(),
                                          settings.GetColor2dIsolinesB());
        addActor(root, isolines);
    }

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    auto actor = vtkSmartPointer<vtkActor>::New();
    if (flatShaded) {
        auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
        normals->SetInputConnection(bands->GetOutputPort());
        normals->SetFeatureAngle(45);
        normals->ConsistencyOn();
        normals->ComputeCellNormalsOn();
        // Flat shading takes one normal for each cell, so normals at the points are not needed.
        normals->ComputePointNormalsOff();
        mapper->SetInputConnection(normals->GetOutputPort());
        mapper->Update();
        actor->GetProperty()->LightingOn();
        actor->GetProperty()->SetInterpolationToFlat();
    } else {
        mapper->SetInputConnection(bands->GetOutputPort());
    }
    // The table takes its range from getScalingRange and not from the range argument, which only
    // places the band limits; callers pass matching ranges to keep colours and bands together.
    setupLookupTable(mapper);
    // Makes the mapper use the table's range; its own scalar range would otherwise replace it.
    mapper->UseLookupTableScalarRangeOn();
    // The band values sit on the cells, while the point scalars still vary across a band.
    mapper->SetScalarModeToUseCellData();
    actor->SetMapper(mapper);
    addActor(root, actor);
}

} // namespace bv::visual
