#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <gp_Pnt.hxx>

#include <optional>

class BRepAlgoAPI_Defeaturing;
class EntityBrep;

namespace bv::geometry {

class GeometryUpdater;

/// One picked face: its body, its name, and where the pick hit it.
struct SimplifyRemoveFaceData {
    UID entityID = 0;
    std::string faceName;
    gp_Pnt pick;
};

/// Removes picked faces from bodies with the kernel's defeaturing, and rebuilds what is built on them.
class SimplifyRemoveFaces : public ShapesBase {
public:
    SimplifyRemoveFaces(Application& application, GeometryUpdater& updater);

    void enterRemoveFacesMode();
    void performOperation(const std::string& selectionInfo);

    /// The face of that name nearest to the pick. A name that several faces share at the same distance from the
    /// pick is ambiguous and gives none, as does a name that no face has.
    static std::optional<TopoDS_Shape> findFaceFromName(const EntityBrep& brep, const std::string& name,
                                                        const gp_Pnt& pick, bool& ambiguous);

private:
    void removeFaces(const std::string& selectionInfo, std::string& failures);
    /// False, with the reason, when the faces cannot be removed.
    bool removeFacesFromEntity(EntityGeometry& geometry, UID brepID, UID brepVersion,
                               const std::list<SimplifyRemoveFaceData>& faces, UIDList& changed, std::string& reason);
    static EntityBrep::FaceNameMap updateFaceNames(const EntityBrep& old, const TopoDS_Shape& result,
                                                   BRepAlgoAPI_Defeaturing& algorithm);

    GeometryUpdater& m_updater;
};

} // namespace bv::geometry
