/*
 * Copies the properties of an entity into the members of a handle while the handle is constructed,
 * so later changes to the entity do not reach it. Option texts become enumerators, and counts,
 * scales and fixed ranges are checked on the way, so a handle with a refused value never comes
 * into being. Larger handles build on smaller ones as base classes, each reading its own
 * properties from the same entity. The scaling handle also keeps its entity, to write a range back
 * and to report its ID and version.
 */
#include "BVModelEntities/PropertyBundles/PropertyBundleDataHandles.h"

#include "BVCore/Text/NumberReading.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/FixedRange.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The calls below pass no group, so a property is found by its name alone.
constexpr auto readBool = PropertyHelper::getBoolPropertyValue;
constexpr auto readInteger = PropertyHelper::getIntegerPropertyValue;
constexpr auto readDouble = PropertyHelper::getDoublePropertyValue;
constexpr auto readChoice = PropertyHelper::getSelectionPropertyValue;

// `Texts` supplies the property's name, the enumeration and the order of the options, so the same
// text can give different numbers: "Points" is 0 for a scalar on a surface and 1 for one in a
// volume. A text that is no option gives UnknownType and does not throw.
template <typename Texts>
typename Texts::VisualizationType readType(const EntityBase* entity)
{
    return Texts::GetVisualizationType(readChoice(entity, Texts::GetNameVisType()));
}

/// A count such as a number of colour bands. An entity stored before its counts had their ranges, or changed by a
/// script, may hold any number; one below `least` would draw another picture than the one asked for, so it is refused
/// by its name.
int readCount(const EntityBase* entity, const std::string& name, int least)
{
    const int count = readInteger(entity, name);
    // `least` itself is accepted: with 0, a count of 0 passes and -1 is refused.
    if (count < least)
        throw std::invalid_argument("\"" + name + "\" of " + entity->getName() + " is " + std::to_string(count) +
                                    "; it must be a whole number of at least " + std::to_string(least) + ".");
    return count;
}

/// A count whose pictures stop showing more at `most`, while their memory still grows with it.
int readCount(const EntityBase* entity, const std::string& name, int least, int most)
{
    const int count = readInteger(entity, name);
    // Both ends are accepted: from 1 to 1000, a count of 1000 passes and 1001 is refused. The
    // count is not clamped.
    if (count < least || count > most)
        throw std::invalid_argument("\"" + name + "\" of " + entity->getName() + " is " + std::to_string(count) +
                                    "; it must be a whole number from " + std::to_string(least) + " to " +
                                    std::to_string(most) + ".");
    return count;
}

/// A factor such as the length of arrows: one of 0 or below would hide them or turn them against the field. At 1 the
/// largest shape is a tenth of the result's diagonal; above the bound it would be more than a thousand diagonals long,
/// the view would frame the shapes, and the result would shrink to less than a pixel.
double readScale(const EntityBase* entity, const std::string& name)
{
    // At 1e4 the tenth of a diagonal becomes a thousand diagonals.
    constexpr double largest = 1e4;
    const double scale = readDouble(entity, name);
    // The negated comparisons also catch a NaN, for which every comparison is false; `scale <= 0
    // || scale > largest` would let it through.
    if (!(scale > 0) || !(scale <= largest))
        throw std::invalid_argument("\"" + name + "\" of " + entity->getName() + " is " +
                                    bv::NumberText::toText(scale) + "; it must be above 0 and at most " +
                                    bv::NumberText::toText(largest) +
                                    ", which draws the largest shape a thousand times as long as the result is wide.");
    return scale;
}

PropertiesVisComponent::VisualizationComponent readComponent(const EntityBase* entity)
{
    // "X", "Y", "Z" and "Abs" give 0 to 3, and any other text gives UnknownComponent.
    return PropertiesVisComponent::GetVisualizationComponent(
        readChoice(entity, PropertiesVisComponent::GetNameVisComponent()));
}

} // namespace

PropertyBundleDataHandlePlane::PropertyBundleDataHandlePlane(const EntityBase* entity)
{
    using Texts = PlaneProperties;
    m_description = Texts::GetNormalDescription(readChoice(entity, Texts::GetPropertyNameNormal()));
    m_center = {readDouble(entity, Texts::GetPropertyNameCenterX()),
                readDouble(entity, Texts::GetPropertyNameCenterY()),
                readDouble(entity, Texts::GetPropertyNameCenterZ())};
    // The stored coordinates are taken whatever the description says: with "X" chosen, they are
    // not turned into the axis (1, 0, 0) here. The vector is not normalised either.
    m_normal = {readDouble(entity, Texts::GetPropertyNameNormalCooX()),
                readDouble(entity, Texts::GetPropertyNameNormalCooY()),
                readDouble(entity, Texts::GetPropertyNameNormalCooZ())};
}

PropertyBundleDataHandleScaling::PropertyBundleDataHandleScaling(EntityBase* entity) : m_entity(entity)
{
    using Texts = ScalingProperties;
    m_method = Texts::GetScalingMethod(readChoice(entity, Texts::GetPropertyNameScalingMethod()));
    // Must be known before the range is checked: 0 to 10 passes on a linear scale and is refused
    // on a Log10 one. An unknown text is checked like a linear scale.
    m_function = Texts::GetScalingFunction(readChoice(entity, Texts::GetPropertyNameScalingFunction()));
    m_colourResolution = readCount(entity, Texts::GetPropertyNameColourResolution(), 1, Texts::MaxColourResolution);
    // With any other method, an unknown one included, the stored ends are neither read nor
    // checked, so an unusable range does not stop an automatic scale.
    if (m_method == Texts::Range) {
        m_rangeMin = readDouble(entity, Texts::GetPropertyNameRangeMin());
        m_rangeMax = readDouble(entity, Texts::GetPropertyNameRangeMax());
        refuseUnusableFixedRange(m_rangeMin, m_rangeMax, m_function == Texts::Log10, Texts::GetPropertyNameRangeMin(),
                                 Texts::GetPropertyNameRangeMax(), entity->getName());
    }

    // Older entities have no global range.
    const EntityProperties& properties = entity->getProperties();
    // This lookup is tested for null, where readBool would throw. Once the flag exists, both ends
    // must exist too, or readDouble throws; they are read even when the flag is false.
    if (const auto* isSet = properties.getProperty<EntityPropertiesBoolean>(Texts::GetPropertyValueGlobalRangeSet())) {
        m_globalRangeSet = isSet->getValue();
        m_globalMin = readDouble(entity, Texts::GetPropertyValueGlobalMin());
        m_globalMax = readDouble(entity, Texts::GetPropertyValueGlobalMax());
    }
}

bool PropertyBundleDataHandleScaling::UpdateMinMaxProperties(double min, double max)
{
    // Both properties are fetched before either is set, so a missing "Max" throws while "Min" is
    // still unchanged.
    auto* minProperty = PropertyHelper::getDoubleProperty(m_entity, ScalingProperties::GetPropertyNameRangeMin());
    auto* maxProperty = PropertyHelper::getDoubleProperty(m_entity, ScalingProperties::GetPropertyNameRangeMax());
    // The comparison is exact, and equal ends skip the store. Where an end differs, only the
    // properties change: m_rangeMin and m_rangeMax keep what the constructor read.
    if (minProperty->getValue() == min && maxProperty->getValue() == max)
        return false;
    minProperty->setValue(min);
    maxProperty->setValue(max);
    m_entity->storeToDataBase();
    return true;
}

void PropertyBundleDataHandleScaling::GetEntityProperties(int64_t& entityID, int64_t& entityVersion) const
{
    // Asked of the entity at each call, so the version is the current one and not that of the
    // handle's construction.
    entityID = static_cast<int64_t>(m_entity->getEntityID());
    entityVersion = static_cast<int64_t>(m_entity->getEntityStorageVersion());
}

PropertyBundleDataHandleVis2D3D::PropertyBundleDataHandleVis2D3D(const EntityBase* entity)
{
    m_type = readType<PropertiesVis2D3D>(entity);
    m_component = readComponent(entity);
    // Here 0 is accepted, unlike the other counts, which begin at 1.
    m_downsamplingRate = readCount(entity, PropertiesVis2D3D::GetNamePlotDownSampling(), 0);
}

ContourLineSettings::ContourLineSettings(const EntityBase* entity)
{
    using Texts = PropertiesVisContour;
    m_showMesh = readBool(entity, Texts::GetNameShow2DMesh());
    // The property itself is fetched because the colour is wanted as getColorRGB gives it, not as
    // getValue does.
    m_meshColor = PropertyHelper::getColourProperty(entity, Texts::GetName2DMeshColor())->getColorRGB();
    m_showIsolines = readBool(entity, Texts::GetNameShow2DIsolines());
    m_isolineColor = PropertyHelper::getColourProperty(entity, Texts::GetName2DIsolineColor())->getColorRGB();
}

ScalarFieldSettings::ScalarFieldSettings(const EntityBase* entity) : ContourLineSettings(entity)
{
    // Has a lower bound only, while the scale below is bounded at both ends.
    m_maxPoints = readCount(entity, PropertiesVisPoints::GetNameMaxPoints(), 1);
    m_pointScale = readScale(entity, PropertiesVisPoints::GetNamePointScale());
}

PropertyBundleDataHandleVisUnstructuredScalarSurface::PropertyBundleDataHandleVisUnstructuredScalarSurface(
    const EntityBase* entity)
    : ScalarFieldSettings(entity), m_type(readType<PropertiesVisUnstructuredScalarSurface>(entity))
{}

PropertyBundleDataHandleVisUnstructuredScalar::PropertyBundleDataHandleVisUnstructuredScalar(const EntityBase* entity)
    : ScalarFieldSettings(entity)
{
    m_type = readType<PropertiesVisUnstructuredScalar>(entity);
    // Checked whatever the type, so a count of 0 or 101 refuses the entity even when it shows
    // points or a contour.
    m_numberIsosurfaces = readCount(entity, PropertiesVisUnstructuredScalar::GetNameNumberIsosurfaces(), 1,
                                    PropertiesVisUnstructuredScalar::MaxNumberIsosurfaces);
}

PropertyBundleDataHandleVisUnstructuredVectorSurface::PropertyBundleDataHandleVisUnstructuredVectorSurface(
    const EntityBase* entity)
{
    using Texts = PropertiesVisUnstructuredVector;
    // The arrow settings stand alone here; the type and the component are read by the handle
    // derived from this one.
    m_maxArrows = readCount(entity, Texts::GetNameMaxArrows(), 1);
    m_arrowType = Texts::GetArrowType(readChoice(entity, Texts::GetNameArrowType()));
    m_arrowScale = readScale(entity, Texts::GetNameArrowScale());
}

PropertyBundleDataHandleVisUnstructuredVector::PropertyBundleDataHandleVisUnstructuredVector(const EntityBase* entity)
    : PropertyBundleDataHandleVisUnstructuredVectorSurface(entity), ContourLineSettings(entity)
{
    // Gives one of 3D arrows, 2D arrows or a 2D contour. The arrow and contour settings are
    // already read by the base classes, whichever is chosen.
    m_type = readType<PropertiesVisUnstructuredVector>(entity);
    m_component = readComponent(entity);
}

PropertyBundleDataHandleVisVectorVolumeComplex::PropertyBundleDataHandleVisVectorVolumeComplex(const EntityBase* entity)
    : PropertyBundleDataHandleVisUnstructuredVector(entity)
{
    using Texts = PropertiesVisCartesianVector;
    m_quantity = Texts::GetVisualizationQuantity(readChoice(entity, Texts::GetNameVisQuantity()));
    // "Phase" is both the name of this number and an option of the quantity above, where it gives
    // 3. The number is read for every quantity.
    m_phase = readDouble(entity, Texts::GetNamePhase());
}

PropertyBundleDataHandleVisVectorVolumeTime::PropertyBundleDataHandleVisVectorVolumeTime(const EntityBase* entity)
    : PropertyBundleDataHandleVisUnstructuredVector(entity)
{
    // The time is an option of a selection, so it comes as a text and not as a number.
    const std::string text = readChoice(entity, PropertiesVisCartesianVector::GetNameTime());
    // An empty text has no number to read and counts as time 0.
    m_time = text.empty() ? 0.0 : bv::readLeadingNumber<double>(text);
}
