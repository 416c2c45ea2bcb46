#pragma once

#include "BVModelEntities/Entity/EntityInformation.h"
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <map>
#include <optional>

class EntityCoordinateSystem;

namespace bv::geometry {

class GeometryUpdater;

/// Moves and turns bodies and local coordinate systems as the viewer's transformation describes, and places shapes by
/// the transform properties of their bodies.
///
/// A body's placement is T = Tr(P) R(A, angle) from its hidden doubles "#Position X" to "#Angle (deg.)". Its B-rep
/// holds the shape already placed, and the placement applied to it, so a new placement acts as T_new T_stored^-1.
class ShapeTransforms : public ShapesBase {
public:
    ShapeTransforms(Application& application, GeometryUpdater& updater);

    void enterTransformMode(const std::list<EntityInformation>& geometries,
                            const std::list<EntityInformation>& coordinateSystems);
    void transformGeometries(const std::string& selectionInfo, const std::map<std::string, std::string>& options);
    void transformCoordinateSystem(const std::string& selectionInfo, const std::map<std::string, std::string>& options);

    /// Returns the placement that the shape has afterwards; the stored one when a transform property is missing.
    static gp_Trsf applyTransformProperties(const EntityGeometry& geometry, TopoDS_Shape& shape,
                                            const gp_Trsf& storedTransform);

    /// The placement of the hidden doubles, or nothing when one is missing.
    static std::optional<gp_Trsf> getPlacement(const EntityGeometry& geometry);

    /// From global coordinates to the system's own; the identity where the axes are degenerate.
    static gp_Trsf getCoordinateSystemPlacement(const gp_Vec& origin, const gp_Vec& xAxis, const gp_Vec& zAxis);

private:
    struct Motion {
        gp_Vec translation;
        gp_Vec axis;
        /// Radians; 0 also where the axis is null.
        double angle = 0.0;
        gp_Pnt centre;
    };
    static Motion readMotion(const std::string& selectionInfo);

    static void updateTransformProperties(EntityGeometry& geometry, const Motion& motion, const gp_Trsf& active);
    static void updateCoordinateSystemProperties(EntityCoordinateSystem& system, const Motion& motion);

    GeometryUpdater& m_updater;
};

} // namespace bv::geometry
