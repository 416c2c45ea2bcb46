#pragma once

#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <map>
#include <string>
#include <vector>

namespace rbeCore {
class RubberbandConfiguration;
}

namespace bv::geometry {

/// What tells one primitive from another: its rubberband, its points, its parameters and its warnings.
struct PrimitiveDescription {
    const char* shapeType;
    const char* note;
    void (rbeCore::RubberbandConfiguration::*setDefault)();
    std::vector<size_t> pointCounts;
    std::vector<int> requiredIDs;
    std::vector<std::string> parameters;
    const char* wrongCount;
    const char* notAnObject;
    const char* idMissing;
    /// With "%" in place of the letter of the coordinate.
    const char* coordinateMissing;
    const char* pointMissing;
};

/// A parametric solid, made from the points of a rubberband and rebuilt from its parameter properties.
class PrimitiveBuilder : public ShapesBase {
public:
    PrimitiveBuilder(Application& application, PrimitiveShapes& dispatcher, const PrimitiveDescription& description);
    virtual ~PrimitiveBuilder() = default;

    const PrimitiveDescription& getDescription() const { return m_description; }

    void startRubberband();
    void createFromRubberbandJson(const std::string& pointDocument, const std::vector<double>& transform);
    /// Leaves the shape as it is when a parameter is missing or the kernel fails. Returns why the parameters make no
    /// solid, as describeNoSolid says, or an empty text.
    std::string updateShape(EntityGeometry& geometry, TopoDS_Shape& shape);

    /// An empty shape for parameters that make no solid. The face names are those of the shape in explorer order.
    virtual TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const = 0;
    /// Why these parameters make no solid, in the names of the shape's properties ("a negative \"Radius\" of -1");
    /// empty when they make one.
    virtual std::string describeNoSolid(const std::vector<double>& parameters) const = 0;

protected:
    /// The tolerance below which an extent or a radius makes no solid.
    static constexpr double Tolerance = 1e-7;

    virtual std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const = 0;
    /// Brings stored parameters into the form that the points give.
    virtual void normaliseStored(std::vector<double>& /*parameters*/) const {}

    static std::list<std::string> numberedNames(size_t count);
    /// Empty when the parameter of that index is a size above the tolerance, else what it is.
    std::string describeSize(const std::vector<double>& parameters, size_t index) const;
    /// Empty when the upper bound lies above the lower one by more than the tolerance, else what they are.
    std::string describeBounds(const std::vector<double>& parameters, size_t lower, size_t upper) const;

private:
    void warn(const std::string& text) const;

    const PrimitiveDescription& m_description;
};

class CuboidPrimitive : public PrimitiveBuilder {
public:
    CuboidPrimitive(Application& application, PrimitiveShapes& dispatcher);
    TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const override;
    std::string describeNoSolid(const std::vector<double>& parameters) const override;

protected:
    std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const override;
    void normaliseStored(std::vector<double>& parameters) const override;
};

class CylinderPrimitive : public PrimitiveBuilder {
public:
    CylinderPrimitive(Application& application, PrimitiveShapes& dispatcher);
    TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const override;
    std::string describeNoSolid(const std::vector<double>& parameters) const override;

protected:
    std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const override;
};

class SpherePrimitive : public PrimitiveBuilder {
public:
    SpherePrimitive(Application& application, PrimitiveShapes& dispatcher);
    TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const override;
    std::string describeNoSolid(const std::vector<double>& parameters) const override;

protected:
    std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const override;
};

class TorusPrimitive : public PrimitiveBuilder {
public:
    TorusPrimitive(Application& application, PrimitiveShapes& dispatcher);
    TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const override;
    std::string describeNoSolid(const std::vector<double>& parameters) const override;

protected:
    std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const override;
};

class ConePrimitive : public PrimitiveBuilder {
public:
    ConePrimitive(Application& application, PrimitiveShapes& dispatcher);
    TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const override;
    std::string describeNoSolid(const std::vector<double>& parameters) const override;

protected:
    std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const override;
};

class PyramidPrimitive : public PrimitiveBuilder {
public:
    PyramidPrimitive(Application& application, PrimitiveShapes& dispatcher);
    TopoDS_Shape makeShape(const std::vector<double>& parameters, std::list<std::string>& faceNames) const override;
    std::string describeNoSolid(const std::vector<double>& parameters) const override;

protected:
    std::vector<double> parametersFromPoints(const std::map<int, gp_Pnt>& points) const override;
    void normaliseStored(std::vector<double>& parameters) const override;
};

} // namespace bv::geometry
