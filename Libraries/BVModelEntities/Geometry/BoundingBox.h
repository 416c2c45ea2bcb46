#pragma once

#include "BVDataStorage/Bson/Document.h"
#include "BVModelEntities/Export.h"

/// An axis-aligned box that grows around what is added. A new box is empty, with all bounds 0.
class BV_MODEL_ENTITIES_EXPORT BoundingBox {
public:
    void reset() { *this = {}; }

    void extend(double x, double y, double z);
    void extend(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
    void extend(const BoundingBox& other);

    bool getEmpty() const { return m_empty; }
    double getXmin() const { return m_min[0]; }
    double getXmax() const { return m_max[0]; }
    double getYmin() const { return m_min[1]; }
    double getYmax() const { return m_max[1]; }
    double getZmin() const { return m_min[2]; }
    double getZmax() const { return m_max[2]; }
    /// All six bounds, in the form of EntityBase::getEntityBox. False when the box is empty.
    bool getBounds(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) const;

    /// False, leaving the arguments as they are, when the box is empty.
    bool getCenterPoint(double& x, double& y, double& z) const;
    double getDiagonal() const;
    /// The bounds count as inside.
    bool testPointInside(double x, double y, double z, double tolerance) const;

    bv::bson::Document getBSON() const;
    /// Throws when a member is missing.
    void setFromBSON(bv::bson::View document);

    bool operator==(const BoundingBox&) const = default;

private:
    std::array<double, 3> m_min{};
    std::array<double, 3> m_max{};
    bool m_empty = true;
};
