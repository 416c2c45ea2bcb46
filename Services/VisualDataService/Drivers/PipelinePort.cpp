#include "VisualDataService/Drivers/PipelinePort.h"

#include "BVModelEntities/PropertyBundles/PropertyBundleDataHandles.h"

#include <vtkActor.h>
#include <vtkArrowSource.h>
#include <vtkCutter.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bv::visual {

double diagonalOf(const std::array<double, 6>& bounds)
{
    const double dx = bounds[1] - bounds[0];
    const double dy = bounds[3] - bounds[2];
    const double dz = bounds[5] - bounds[4];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::array<double, 3> planeNormal(const PropertyBundleDataHandlePlane& plane)
{
    switch (plane.GetNormalDescription()) {
    case PlaneProperties::NormalX: return {1, 0, 0};
    case PlaneProperties::NormalY: return {0, 1, 0};
    case PlaneProperties::NormalZ: return {0, 0, 1};
    default: break;
    }
    const std::array<double, 3> normal{plane.GetNormalValueX(), plane.GetNormalValueY(), plane.GetNormalValueZ()};
    if (normal[0] == 0 && normal[1] == 0 && normal[2] == 0)
        return {1, 0, 0};
    return normal;
}

std::array<double, 3> planeOrigin(const PropertyBundleDataHandlePlane& plane, const std::array<double, 6>& bounds)
{
    const double centre[3] = {plane.GetCenterValueX(), plane.GetCenterValueY(), plane.GetCenterValueZ()};
    std::array<double, 3> origin{};
    for (int axis = 0; axis < 3; ++axis)
        origin[axis] = std::max(bounds[2 * axis], std::min(centre[axis], bounds[2 * axis + 1]));
    return origin;
}

vtkSmartPointer<vtkActor> actorOn(vtkAlgorithmOutput* port)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(port);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

PipelinePort cutByPlane(const PipelinePort& input, const PropertyBundleDataHandlePlane& plane,
                        const std::array<double, 6>& bounds)
{
    const std::array<double, 3> normal = planeNormal(plane);
    const std::array<double, 3> origin = planeOrigin(plane, bounds);
    auto cutPlane = vtkSmartPointer<vtkPlane>::New();
    cutPlane->SetNormal(normal.data());
    cutPlane->SetOrigin(origin.data());
    auto cutter = vtkSmartPointer<vtkCutter>::New();
    input.connect(cutter);
    cutter->SetCutFunction(cutPlane);
    cutter->Update();
    return PipelinePort(cutter);
}

PipelinePort arrowShape()
{
    auto arrow = vtkSmartPointer<vtkArrowSource>::New();
    arrow->SetTipResolution(6);
    arrow->SetTipRadius(0.1);
    arrow->SetTipLength(0.35);
    arrow->SetShaftResolution(6);
    arrow->SetShaftRadius(0.03);
    return PipelinePort(arrow);
}

} // namespace bv::visual

namespace bv::visual {

std::string calculatorNumber(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
}

} // namespace bv::visual
