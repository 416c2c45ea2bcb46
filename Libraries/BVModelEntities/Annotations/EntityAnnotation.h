#pragma once

#include "BVModelEntities/Annotations/EntityAnnotationData.h"
#include "BVModelEntities/Entity/DataEntityReference.h"

/// Coloured points and triangles that mark places in the 3D view, such as the faults of a mesh.
///
/// They lie in a data entity that is made or read on first use. While that cannot be read, each use logs an error,
/// the annotation looks empty and takes nothing, and its reference stays as it is.
class BV_MODEL_ENTITIES_EXPORT EntityAnnotation : public TopologyEntity {
public:
    using Triples = EntityAnnotationData::Triples;

    BV_ENTITY_CLASS(EntityAnnotation);
    explicit EntityAnnotation(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                              ModelState* modelState = nullptr);

    void addPoint(double x, double y, double z, double r, double g, double b);
    void addTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                     double r, double g, double b);

    /// Null when it cannot be read.
    EntityAnnotationData* getAnnotationData();

    const Triples& getPoints() { return getContent().getPoints(); }
    const Triples& getPointsRGB() { return getContent().getPointsRGB(); }
    const Triples& getTriangleP1() { return getContent().getTriangleP1(); }
    const Triples& getTriangleP2() { return getContent().getTriangleP2(); }
    const Triples& getTriangleP3() { return getContent().getTriangleP3(); }
    const Triples& getTriangleRGB() { return getContent().getTriangleRGB(); }
    const double* getEdgeColorRGB() { return getContent().getEdgeColorRGB(); }

    void addVisualizationNodes() override { addVisualizationItem(getInitiallyHidden()); }
    /// Stores the annotation first if its data has never been stored, since the viewer reads that from the database.
    void addVisualizationItem(bool isHidden);

protected:
    void describeFields(StoredFields& fields) override;

private:
    const EntityAnnotationData& getContent();

    DataEntityReference<EntityAnnotationData> m_data;
};
