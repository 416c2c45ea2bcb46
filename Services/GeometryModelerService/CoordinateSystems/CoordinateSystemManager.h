#pragma once

#include "BVCore/Types/UID.h"

#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class EntityBrep;
class EntityCoordinateSystem;

namespace bv {
class EntityInformation;
}

namespace bv::geometry {

class Application;

/// Creates local coordinate systems, keeps the name of the active one, and aligns that one in two picks: a face gives
/// the origin and the z axis, an edge then the x axis.
class CoordinateSystemManager {
public:
    explicit CoordinateSystemManager(Application& application);
    virtual ~CoordinateSystemManager() = default;

    void createNewCoordinateSystem();
    void activateCoordinateSystem(const std::string& name);
    void setActiveCoordinateSystemName(const std::string& name);
    std::string getActiveCoordinateSystemName() const;

    void alignCoordinateSystem();
    void alignFaceSelected(const std::string& selectionInfo);
    void alignEdgeSelected(const std::string& selectionInfo);

    /// The face of that name nearest to the point; none when no face has the name.
    static std::optional<TopoDS_Shape> findFaceFromName(const EntityBrep& brep, const std::string& name,
                                                        const gp_Pnt& pick);
    static std::optional<TopoDS_Shape> findEdgeFromName(const EntityBrep& brep, const std::string& name,
                                                        const gp_Pnt& pick);
    /// The centre of the face's area carried onto its surface, and the outward normal there.
    static std::optional<std::pair<gp_Pnt, gp_Dir>> getFaceCentreAndNormal(const TopoDS_Shape& face);
    static std::optional<std::pair<gp_Pnt, gp_Dir>> getEdgeCentreDirection(const TopoDS_Shape& edge);

private:
    struct Pick {
        std::unique_ptr<EntityBrep> brep;
        std::string name;
        gp_Pnt point;
    };
    /// The one picked part, or none when the information holds any other number of entries.
    static std::optional<Pick> readPick(const std::string& selectionInfo, const char* nameKey);

    std::string createUniqueName(const std::string& baseName) const;
    void setActiveFlag(const EntityInformation& entity, bool active, UIDList& ids, UIDList& versions,
                       std::list<bool>& forceShow) const;
    void updateActiveCoordinateSystem(const gp_Pnt& origin, const gp_Dir& zAxis, const gp_Dir& xAxis);
    void requestPick(bool face) const;
    void showError(const std::string& message) const;

    Application& m_application;
    mutable std::mutex m_mutex;
    std::string m_activeName;
    gp_Pnt m_alignmentOrigin{0, 0, 0};
    gp_Dir m_alignmentNormal{1, 0, 0};
};

} // namespace bv::geometry
