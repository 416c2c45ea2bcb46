/*
 * Traces annotated CAD faces through shape preparation to gmsh surface tags. The annotations are
 * loaded and then indexed by geometry name; after that collectFaces, listShapeFaces and
 * assignSurfaces must follow in this order, as each builds on the table that the one before has
 * filled. Lookups by surface tag find something only after the last step.
 */
#include "VolumeMesherService/Entities/FaceAnnotationMap.h"

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "VolumeMesherService/Application/Application.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

namespace bv::tetMesher {

FaceAnnotationMap::FaceAnnotationMap(Application* application) : m_application(application)
{}
FaceAnnotationMap::~FaceAnnotationMap() = default;

void FaceAnnotationMap::loadAnnotations(EntityVersions& inputs)
{
    const UIDList ids = ModelServiceAPI::getIDsOfFolderItemsOfType("", "EntityFaceAnnotation", true);
    if (ids.empty())
        return;
    m_application->prefetchDocumentsFromStorage(ids);
    for (UID id : ids) {
        const UID version = m_application->getPrefetchedEntityVersion(id);
        std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(id, version);
        inputs.emplace_back(id, version);
        // Ownership passes to m_annotations only when the cast succeeds; the maps and lists built
        // later hold plain pointers to these objects.
        if (auto* annotation = dynamic_cast<EntityFaceAnnotation*>(entity.get())) {
            entity.release();
            m_annotations.emplace_back(annotation);
        }
    }
}

void FaceAnnotationMap::indexByGeometryName()
{
    for (const auto& annotation : m_annotations) {
        std::list<std::string> names;
        annotation->getGeometryNames(names);
        for (const std::string& name : names)
            m_byGeometryName[name].push_back(annotation.get());
    }
}

void FaceAnnotationMap::collectFaces(const std::string& sourceName, const EntityBrep& sourceBrep,
                                     const FaceImages& images)
{
    // Starts afresh for each source shape, so that marks of the one before do not carry over, even
    // when this one has no annotations.
    m_byFace.clear();
    const auto found = m_byGeometryName.find(sourceName);
    if (found == m_byGeometryName.end())
        return;
    for (EntityFaceAnnotation* annotation : found->second) {
        for (const TopoDS_Shape& face : annotation->findFacesFromShape(&sourceBrep)) {
            // The key is the underlying TShape, so a face is recognised whatever its location or
            // orientation. A face split into three images passes the annotation to all three.
            for (const TopoDS_Shape& image : images(face))
                m_byFace[image.TShape().get()].push_back(annotation);
        }
    }
}

void FaceAnnotationMap::listShapeFaces(const TopoDS_Shape& shape)
{
    m_faceLists.clear();
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const auto found = m_byFace.find(faces.Current().TShape().get());
        // Faces without marks get an empty list too, because assignSurfaces counts by position.
        m_faceLists.push_back(found != m_byFace.end() ? found->second : Marks());
    }
}

void FaceAnnotationMap::assignSurfaces(const gmsh::DimTags& imported)
{
    size_t face = 0;
    for (const auto& [dimension, tag] : imported) {
        if (dimension != 2)
            continue;
        // gmsh may return more surfaces than the explorer found faces; those carry nothing.
        if (face >= m_faceLists.size())
            break;
        m_bySurface[tag] = m_faceLists[face++];
    }
}

std::list<EntityFaceAnnotation*> FaceAnnotationMap::getAnnotations(int surface)
{
    // An unknown tag yields an empty list, which operator[] also enters in the map.
    return m_bySurface[surface];
}

std::vector<UID> FaceAnnotationMap::getAnnotationIDs(int surface)
{
    std::vector<UID> ids;
    for (const EntityFaceAnnotation* annotation : m_bySurface[surface])
        ids.push_back(annotation->getEntityID());
    return ids;
}

} // namespace bv::tetMesher
