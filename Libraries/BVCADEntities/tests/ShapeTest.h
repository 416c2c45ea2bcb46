#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <gmock/gmock.h>

#include <numbers>

namespace bv::test {

using std::numbers::pi;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline auto isNear(const std::vector<double>& values)
{
    return testing::Pointwise(testing::DoubleNear(1e-6), values);
}

inline double getVolume(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

inline std::vector<double> getBox(EntityBase& entity)
{
    std::vector<double> box(6);
    return entity.getEntityBox(box[0], box[1], box[2], box[3], box[4], box[5]) ? box : std::vector<double>();
}

/// What the facets enclose, by the divergence theorem.
struct FacetMeasures {
    explicit FacetMeasures(const EntityFacetData& facets)
    {
        for (const Geometry::Triangle& triangle : facets.getTriangleList()) {
            gp_XYZ corners[3], normals[3];
            for (int index = 0; index < 3; ++index) {
                const Geometry::Node& node = facets.getNodeVector().at(triangle.getNode(index));
                corners[index] = {node.getCoord(0), node.getCoord(1), node.getCoord(2)};
                normals[index] = {node.getNormal(0), node.getNormal(1), node.getNormal(2)};
            }
            const gp_XYZ side = (corners[1] - corners[0]).Crossed(corners[2] - corners[0]) / 2;
            volume += corners[0].Dot(side) / 3;
            area += side.Modulus();
            for (const gp_XYZ& normal : normals) {
                if (side.Modulus() > 1e-9)
                    worstNormal = std::min(worstNormal, normal.Dot(side.Normalized()));
            }
        }
    }

    double volume = 0;
    double area = 0;
    /// The smallest cosine between a node's normal and that of a triangle at it.
    double worstNormal = 1;
};

class ShapeTest : public testing::Test, public TestProject {
protected:
    /// The faces are named "f0", "f1" and so on.
    std::unique_ptr<EntityGeometry> createBody(const TopoDS_Shape& shape, const std::string& name = "Geometry/Body")
    {
        auto body = create<EntityGeometry>(name);
        body->createProperties(255, 0, 51, "Geometry", 1, "Materials", 2);
        body->setBrep(shape);
        int index = 0;
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
            body->getBrepEntity()->setFaceName(faces.Current(), "f" + std::to_string(index++));
        body->facetEntity(false);
        return body;
    }

    static void setNumbers(EntityBase& entity, const std::map<std::string, double>& numbers)
    {
        for (const auto& [name, value] : numbers)
            PropertyHelper::setDoublePropertyValue(value, &entity, name);
    }

    static void choose(EntityBase& entity, const char* name, const std::string& option)
    {
        PropertyHelper::setSelectionPropertyValue(option, &entity, name);
    }

    const JsonDocument& getLastMessage() const { return observer.messages.back().content; }
};

} // namespace bv::test
