/*
 * Holds annotation geometry in parallel lists and maps them to stored fields. A point and its
 * colour share an index, as do the three corners and the colour of a triangle, so each add appends
 * to every list of its kind. For storage, a list of triples is split into three columns of
 * numbers; on reading, the columns are compared in length and joined again.
 */
#include "BVModelEntities/Annotations/EntityAnnotationData.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityAnnotationData);

namespace {

/// Lists the triples as three arrays, whose keys are the prefix and one of the letters.
void describeTriples(StoredFields& fields, const std::string& prefix, const char* letters,
                     EntityAnnotationData::Triples& triples)
{
    std::array<std::vector<double>, 3> columns;
    for (size_t column = 0; column < 3; ++column) {
        // The writing test is part of the loop condition, so in any other mode the columns reach
        // required() empty.
        for (size_t row = 0; fields.isWriting() && row < triples.size(); ++row)
            columns[column].push_back(triples[row][column]);
        // The prefix "Point" with the letters "XYZ" gives the keys PointX, PointY and PointZ, and
        // with "RGB" PointR, PointG and PointB.
        fields.required(prefix + letters[column], columns[column]);
    }
    if (!fields.isReading())
        return;

    // The loop below takes its row count from the first column and indexes the other two with it,
    // so the lengths are compared first.
    fields.sameLength(columns[0], columns[1], columns[2]);
    triples.clear();
    for (size_t row = 0; row < columns[0].size(); ++row)
        triples.push_back({columns[0][row], columns[1][row], columns[2][row]});
}

} // namespace

void EntityAnnotationData::addPoint(double x, double y, double z, double r, double g, double b)
{
    m_points.push_back({x, y, z});
    m_pointColors.push_back({r, g, b});
    setModified();
}

void EntityAnnotationData::addTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                       double y3, double z3, double r, double g, double b)
{
    m_corners[0].push_back({x1, y1, z1});
    m_corners[1].push_back({x2, y2, z2});
    m_corners[2].push_back({x3, y3, z3});
    m_triangleColors.push_back({r, g, b});
    setModified();
}

void EntityAnnotationData::describeFields(StoredFields& fields)
{
    // The temporary array matters only for its length: the colour needs three channels, because
    // getEdgeColorRGB hands out a bare pointer without a size.
    fields.required("EdgesColor", m_edgeColor).sameLength(m_edgeColor, std::array<double, 3>());

    describeTriples(fields, "Point", "XYZ", m_points);
    describeTriples(fields, "Point", "RGB", m_pointColors);
    fields.sameLength(m_points, m_pointColors);

    describeTriples(fields, "Triangle1", "XYZ", m_corners[0]);
    describeTriples(fields, "Triangle2", "XYZ", m_corners[1]);
    describeTriples(fields, "Triangle3", "XYZ", m_corners[2]);
    describeTriples(fields, "Triangle", "RGB", m_triangleColors);
    fields.sameLength(m_corners[0], m_corners[1], m_corners[2], m_triangleColors);
}
