#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <map>

class EntityGeometry;

namespace bv::geometry {

class BlendEdges;
class ChamferEdges;
class PrimitiveShapes;
class ShapeBooleans;

/// Keeps shapes consistent with what they are made of: rebuilds bodies whose parameters changed, places those that
/// were moved, and then rebuilds, level by level, every operation built on a changed body.
class GeometryUpdater : public ShapesBase {
public:
    GeometryUpdater(Application& application, PrimitiveShapes& primitives, ShapeBooleans& booleans,
                    ChamferEdges& chamfer, BlendEdges& blend);

    /// The three lists are parallel. Returns the IDs of the bodies that got a new shape.
    UIDList updateEntities(const UIDList& ids, const UIDList& versions, const UIDList& brepVersions);

    /// Asks the model service which operations use the changed bodies and rebuilds them, until none is left.
    void checkParentUpdates(UIDList changed);

    static std::list<std::string> getToolShapeNames(const std::string& operationName, const std::string& toolShapes);

private:
    bool updateEntity(UID id, UID version, UID brepVersion);
    UIDList updateParents(const UIDList& ids, const UIDList& versions, const UIDList& infoIDs,
                          const UIDList& infoVersions);
    bool updateParent(UID id, UID version, const std::map<UID, UID>& versions);
    /// False, with the reason, when the shape cannot be rebuilt.
    bool rebuildParentShape(const std::string& shapeType, EntityGeometry& entity, TopoDS_Shape& shape,
                            const std::map<UID, UID>& versions, EntityBrep::FaceNameMap& faceNames,
                            std::string& failure);
    bool rebuildBooleanOperation(const std::string& shapeType, EntityGeometry& entity, TopoDS_Shape& shape,
                                 const std::map<UID, UID>& versions, EntityBrep::FaceNameMap& faceNames,
                                 std::string& failure);

    void report(const std::string& text) const;

    PrimitiveShapes& m_primitives;
    ShapeBooleans& m_booleans;
    ChamferEdges& m_chamfer;
    BlendEdges& m_blend;
};

} // namespace bv::geometry
