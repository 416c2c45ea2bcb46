/*
 * Keeps the triangles of one mesh surface and two parallel annotation lists, and moves them to and
 * from a BSON document. Annotations enter both lists together and are read back by a shared index,
 * so the lists must stay equally long, which is also checked on loading. In both directions the
 * base class handles its own fields first.
 */
#include "BVModelEntities/TetMeshes/EntityMeshTetFace.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityMeshTetFace);

void EntityMeshTetFace::setNumberTriangles(size_t count)
{
    m_triangles.resize(count);
    setModified();
}

void EntityMeshTetFace::getAnnotation(size_t index, bool& orientation, bv::UID& annotationID) const
{
    // An index past the end throws std::out_of_range here, before either output changes.
    orientation = m_orientations.at(index);
    annotationID = m_annotationIDs.at(index);
}

void EntityMeshTetFace::addAnnotation(bool orientation, bv::UID annotationID)
{
    m_orientations.push_back(orientation);
    m_annotationIDs.push_back(annotationID);
    setModified();
}

void EntityMeshTetFace::addStorageData(bv::bson::Builder& storage)
{
    MeshFace::addStorageData(storage);
    storage.append("Triangles", bv::bson::document("Nodes", tetMeshLayout::writeElements(m_triangles)));
    storage.append("FaceAnnotationIDs",
                   bv::bson::document("Orientation", m_orientations, "AnnotationID", m_annotationIDs));
}

void EntityMeshTetFace::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    MeshFace::readSpecificDataFromDataBase(document, entityMap);

    const bv::bson::View triangles = document["Triangles"].getDocument();
    // The flat array can hold triangles of any node count; otherwise the columns Node1 to Node3
    // are joined into three-node triangles.
    m_triangles = triangles["Nodes"].is(bv::bson::Type::Array)
                      ? tetMeshLayout::readElements(triangles["Nodes"].getArray())
                      : tetMeshLayout::toElements(tetMeshLayout::readColumns(triangles, 3));

    StoredFields annotations(*this, document["FaceAnnotationIDs"].getDocument());
    annotations.required("Orientation", m_orientations).required("AnnotationID", m_annotationIDs);
    annotations.sameLength(m_orientations, m_annotationIDs);
}
