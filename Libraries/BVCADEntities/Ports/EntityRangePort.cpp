#include "BVCADEntities/Ports/EntityRangePort.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* c_boundNames[] = {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"};

} // namespace

double EntityRangePort::Range::getDiagonal() const
{
    return std::hypot(getExtent(0), getExtent(1), getExtent(2));
}

EntityRangePort::Vector EntityRangePort::Range::getCentre() const
{
    return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

EntityRangePort::Vector EntityRangePort::getVectorFromText(const std::string& text)
{
    Vector vector{};
    const std::vector<std::string> texts = getDirectionTexts();
    if (const size_t index = std::ranges::find(texts, text) - texts.begin(); index < texts.size())
        vector[index / 2] = index % 2 == 0 ? -1.0 : 1.0;
    return vector;
}

EntityRangePort::Vector EntityRangePort::getDirection(const char* propertyName) const
{
    return getVectorFromText(PropertyHelper::getSelectionPropertyValue(this, propertyName));
}

void EntityRangePort::createRangeProperties(const PropertyDefiner& range)
{
    for (const char* name : c_boundNames)
        range.addString(name, "0").setGroupChanges(true);
    for (const char* name : c_boundNames)
        range.addDouble(std::string("#") + name, 0.0).setVisible(false);
}

EntityRangePort::Range EntityRangePort::getRange() const
{
    const auto bound = [this](size_t index) {
        return PropertyHelper::getDoublePropertyValue(this, std::string("#") + c_boundNames[index]);
    };
    Range range;
    for (size_t axis = 0; axis < 3; ++axis)
        std::tie(range.min[axis], range.max[axis]) = std::minmax({bound(2 * axis), bound(2 * axis + 1)});
    return range;
}

void EntityRangePort::placeLabel(const Range& range, const Vector& normal, const Vector& direction, double relativeGap)
{
    Vector position = range.getCentre();
    for (size_t axis = 0; axis < 3; ++axis)
        position[axis] += normal[axis] * (range.getExtent(axis) / 2 + relativeGap * range.getDiagonal());
    changeField(m_label, {getNameOnly(), position, normal, direction});
}

void EntityRangePort::setName(const std::string& name)
{
    EntityGeometry::setName(name);
    if (m_label.text.empty())
        return;
    m_label.text = getNameOnly();
    addVisualizationNodes();
}

void EntityRangePort::addStorageData(bv::bson::Builder& storage)
{
    EntityGeometry::addStorageData(storage);
    m_label.write(storage);
}

void EntityRangePort::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityGeometry::readSpecificDataFromDataBase(document, entityMap);
    m_label = bv::ShapeLabel::read(document);
}
