/*
 * Grows an axis-aligned box point by point, answers queries about it and converts it to and from
 * BSON. The other overloads of extend end in the one for a single point, which is where the box
 * stops being empty. The bounds of an empty box are mere placeholders, so code that uses them has
 * to look at the empty flag.
 */
#include "BVModelEntities/Geometry/BoundingBox.h"

#include "BVDataStorage/Bson/Builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

void BoundingBox::extend(double x, double y, double z)
{
    const std::array point{x, y, z};
    // The first point replaces the initial zeros. Otherwise a box around (5, 5, 5) alone would
    // reach back to the origin.
    if (std::exchange(m_empty, false))
        m_min = m_max = point;
    for (size_t axis = 0; axis < 3; ++axis) {
        m_min[axis] = std::min(m_min[axis], point[axis]);
        m_max[axis] = std::max(m_max[axis], point[axis]);
    }
}

void BoundingBox::extend(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax)
{
    // Two opposite corners are enough to cover the whole range on each axis.
    extend(xmin, ymin, zmin);
    extend(xmax, ymax, zmax);
}

void BoundingBox::extend(const BoundingBox& other)
{
    // The zeros of an empty box would otherwise count as a point at the origin.
    if (!other.m_empty)
        extend(other.getXmin(), other.getXmax(), other.getYmin(), other.getYmax(), other.getZmin(), other.getZmax());
}

bool BoundingBox::getBounds(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) const
{
    // The call to tuple_cat turns the array into a tuple, which std::tie can take apart. Unlike
    // getCenterPoint, this writes the arguments even when the box is empty.
    std::tie(xmin, ymin, zmin) = std::tuple_cat(m_min);
    std::tie(xmax, ymax, zmax) = std::tuple_cat(m_max);
    return !m_empty;
}

bool BoundingBox::getCenterPoint(double& x, double& y, double& z) const
{
    if (m_empty)
        return false;
    x = 0.5 * (getXmin() + getXmax());
    y = 0.5 * (getYmin() + getYmax());
    z = 0.5 * (getZmin() + getZmax());
    return true;
}

double BoundingBox::getDiagonal() const
{
    // A box with the sides 3, 4 and 0 gives 5, and a new box gives 0.
    const double dx = getXmax() - getXmin();
    const double dy = getYmax() - getYmin();
    const double dz = getZmax() - getZmin();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool BoundingBox::testPointInside(double x, double y, double z, double tolerance) const
{
    // The tolerance widens each axis on its own: with bounds 0 and 1 and a tolerance of 0.1, 1.05
    // is inside.
    const auto isInside = [&](size_t axis, double value) {
        return m_min[axis] - tolerance <= value && value <= m_max[axis] + tolerance;
    };
    return !m_empty && isInside(0, x) && isInside(1, y) && isInside(2, z);
}

bv::bson::Document BoundingBox::getBSON() const
{
    return bv::bson::document("Empty", m_empty, "Xmin", getXmin(), "Xmax", getXmax(), "Ymin", getYmin(), "Ymax",
                              getYmax(), "Zmin", getZmin(), "Zmax", getZmax());
}

void BoundingBox::setFromBSON(bv::bson::View document)
{
    m_empty = document["Empty"].getBool();
    m_min = {document["Xmin"].getDouble(), document["Ymin"].getDouble(), document["Zmin"].getDouble()};
    m_max = {document["Xmax"].getDouble(), document["Ymax"].getDouble(), document["Zmax"].getDouble()};
}
