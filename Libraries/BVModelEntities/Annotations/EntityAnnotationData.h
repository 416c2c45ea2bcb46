/*
 * Declares the container behind an annotation, whose lists run in parallel: the add methods append
 * to them together, and the getters give read-only views of them.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <array>
#include <vector>

/// The coloured points and triangles of an EntityAnnotation. Colour channels are fractions from 0 to 1.
class BV_MODEL_ENTITIES_EXPORT EntityAnnotationData : public DataEntity {
public:
    using Triples = std::vector<std::array<double, 3>>;

    BV_ENTITY_CLASS(EntityAnnotationData);
    using DataEntity::DataEntity;

    void addPoint(double x, double y, double z, double r, double g, double b);
    // Appends one entry to each of the three corner lists and to the triangle colours, so one
    // index finds a whole triangle.
    void addTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                     double r, double g, double b);

    const Triples& getPoints() const { return m_points; }
    const Triples& getPointsRGB() const { return m_pointColors; }
    const Triples& getTriangleP1() const { return m_corners[0]; }
    const Triples& getTriangleP2() const { return m_corners[1]; }
    const Triples& getTriangleP3() const { return m_corners[2]; }
    const Triples& getTriangleRGB() const { return m_triangleColors; }
    /// The three channels of the triangles' edges.
    const double* getEdgeColorRGB() const { return m_edgeColor.data(); }

protected:
    void describeFields(StoredFields& fields) override;

private:
    // White unless a stored colour replaces it. One colour serves the edges of all triangles.
    std::vector<double> m_edgeColor{1.0, 1.0, 1.0};
    Triples m_points;
    Triples m_pointColors;
    // Indexed by corner first and by triangle second: m_corners[1][4] is the second corner of the
    // fifth triangle.
    std::array<Triples, 3> m_corners;
    Triples m_triangleColors;
};
