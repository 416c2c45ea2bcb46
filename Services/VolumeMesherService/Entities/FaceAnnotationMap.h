#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EntityBrep;
class EntityFaceAnnotation;
class TopoDS_Shape;
class TopoDS_TShape;

namespace bv::tetMesher {

class Application;

/// Carries the face annotations of the model (ports, monitors and the like) onto the gmsh surfaces that their faces
/// become: each shape's faces are listed before its import, and the i-th surface that gmsh returns is the i-th face.
class FaceAnnotationMap {
public:
    /// The faces of the prepared shapes that a face of an input shape has become.
    using FaceImages = std::function<std::list<TopoDS_Shape>(const TopoDS_Shape& face)>;

    explicit FaceAnnotationMap(Application* application);
    ~FaceAnnotationMap();

    /// Reads every annotation of the model, and adds each to the run's inputs.
    void loadAnnotations(EntityVersions& inputs);
    void indexByGeometryName();
    /// The faces that the annotations of the input shape `sourceName` mark, as faces of the prepared shapes.
    void collectFaces(const std::string& sourceName, const EntityBrep& sourceBrep, const FaceImages& images);
    void listShapeFaces(const TopoDS_Shape& shape);
    void assignSurfaces(const gmsh::DimTags& imported);

    std::list<EntityFaceAnnotation*> getAnnotations(int surface);
    std::vector<UID> getAnnotationIDs(int surface);

private:
    using Marks = std::list<EntityFaceAnnotation*>;

    Application* m_application;
    std::vector<std::unique_ptr<EntityFaceAnnotation>> m_annotations;
    std::map<std::string, Marks> m_byGeometryName;
    std::map<const TopoDS_TShape*, Marks> m_byFace;
    std::vector<Marks> m_faceLists;
    std::map<int, Marks> m_bySurface;
};

} // namespace bv::tetMesher
