/*
 * Provides the shared building blocks of the VTK pipelines, chiefly the cut by a plane. cutByPlane
 * lets placePlane settle the normal and origin from the settings and the data's bounds, then runs
 * the cutter and checks that it met cells, because a plane can pass through the bounds and still
 * miss them. The functions share no state: coordinates that were chosen for the user travel back
 * through the map of placed values.
 */
#include "VisualDataService/Drivers/PipelinePort.h"

#include "BVModelEntities/PropertyBundles/PropertyBundleDataHandles.h"
#include "BVSystem/Text/NumberText.h"

#include <vtkActor.h>
#include <vtkArrowSource.h>
#include <vtkCutter.h>
#include <vtkPlane.h>
#include <vtkPolyDataMapper.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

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

namespace {

constexpr const char* axisNames[] = {"x", "y", "z"};

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

/// "x = -3 to 3, y = 0 to 1 and z = 2 to 5", or the extent along one axis.
std::string describeExtent(const std::array<double, 6>& bounds, int onlyAxis)
{
    std::string text;
    for (int axis = 0; axis < 3; ++axis) {
        if (onlyAxis >= 0 && axis != onlyAxis)
            continue;
        if (!text.empty())
            text += axis == 2 ? " and " : ", ";
        text += std::string(axisNames[axis]) + " = " + NumberText::toText(bounds[2 * axis]) + " to " +
                NumberText::toText(bounds[2 * axis + 1]);
    }
    return text;
}

} // namespace

CutPlacement placePlane(const PropertyBundleDataHandlePlane& plane, const std::array<double, 6>& bounds,
                        const std::string& owner)
{
    const std::array<double, 3> centre{plane.GetCenterValueX(), plane.GetCenterValueY(), plane.GetCenterValueZ()};
    // Indexed by axis like the centre. The axis number below comes straight from the normal
    // description, so NormalX, NormalY and NormalZ have to be 0, 1 and 2.
    const std::string names[] = {PlaneProperties::GetPropertyNameCenterX(), PlaneProperties::GetPropertyNameCenterY(),
                                 PlaneProperties::GetPropertyNameCenterZ()};
    // An axis normal reads only its own coordinate of the centre; a free one reads all three.
    const int axis = plane.GetNormalDescription() <= PlaneProperties::NormalZ ? int(plane.GetNormalDescription()) : -1;

    // A free normal of 0 gives no plane, and one of huge components would overflow the distances below, so it is
    // scaled to a largest component of 1, which keeps its direction.
    std::array<double, 3> normal = planeNormal(plane);
    if (axis < 0) {
        const std::array<double, 3> given{plane.GetNormalValueX(), plane.GetNormalValueY(), plane.GetNormalValueZ()};
        const double largest = std::max({std::abs(given[0]), std::abs(given[1]), std::abs(given[2])});
        // An infinite component is refused as well, since dividing by it would leave no usable
        // direction. Otherwise (3, 0, -6) becomes (0.5, 0, -1).
        if (!(largest > 0) || !std::isfinite(largest))
            throw std::invalid_argument(quoted(PlaneProperties::GetPropertyNameNormalCooX()) + ", " +
                                        quoted(PlaneProperties::GetPropertyNameNormalCooY()) + " and " +
                                        quoted(PlaneProperties::GetPropertyNameNormalCooZ()) + " of " + owner +
                                        " are " + NumberText::toText(given[0]) + ", " + NumberText::toText(given[1]) +
                                        " and " + NumberText::toText(given[2]) +
                                        "; a plane needs a finite normal that is not 0.");
        for (int i = 0; i < 3; ++i)
            normal[i] = given[i] / largest;
    }

    // The signed distances of the bounds' corners from the plane, in units of the normal's length.
    double nearest = std::numeric_limits<double>::infinity();
    double farthest = -nearest;
    // Bit i of the corner number picks the minimum or maximum of axis i: corner 5, binary 101, has
    // the maximum of x, the minimum of y and the maximum of z.
    for (int corner = 0; corner < 8; ++corner) {
        double distance = 0;
        for (int i = 0; i < 3; ++i)
            distance += normal[i] * (bounds[2 * i + ((corner >> i) & 1)] - centre[i]);
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    // The distances grow with the normal's length, so the tolerance does too: a diagonal of 10 and
    // a unit normal give 1e-8. The smallest normal double keeps it above 0 when the bounds are a
    // single point.
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    const double tolerance = 1e-9 * length * std::max(diagonalOf(bounds), std::numeric_limits<double>::min());
    // A plane that only touches the data, on a face, may cut none of their cells, so the default goes inside.
    const bool isDefault = axis >= 0 ? centre[axis] == 0 : centre == std::array<double, 3>{};
    // For z from 0 to 5 and a z normal, a centre of 0 gives distances from 0 to 5 and is not
    // inside, whereas a centre of 5 gives -5 to 0 and is accepted as it was set. A centre of 6
    // gives -6 to -1 and is refused below.
    if (isDefault ? nearest < -tolerance && farthest > tolerance : nearest <= tolerance && farthest >= -tolerance)
        return {normal, centre, {}};
    if (isDefault) {
        CutPlacement placement{normal, centre, {}};
        // An axis normal moves only its own coordinate, so z from 0 to 5 gets an origin z of 2.5;
        // a free normal moves all three.
        for (int i = 0; i < 3; ++i) {
            if (axis >= 0 && i != axis)
                continue;
            placement.origin[i] = (bounds[2 * i] + bounds[2 * i + 1]) / 2;
            placement.placed[names[i]] = placement.origin[i];
        }
        return placement;
    }
    if (axis >= 0)
        throw std::invalid_argument(quoted(names[axis]) + " of " + owner + " is " + NumberText::toText(centre[axis]) +
                                    "; the plane " + axisNames[axis] + " = " + NumberText::toText(centre[axis]) +
                                    " misses the result, which reaches from " + describeExtent(bounds, axis) + '.');
    throw std::invalid_argument(
        quoted(names[0]) + ", " + quoted(names[1]) + " and " + quoted(names[2]) + " of " + owner + " are " +
        NumberText::toText(centre[0]) + ", " + NumberText::toText(centre[1]) + " and " + NumberText::toText(centre[2]) +
        "; the plane through them misses the result, which lies within " + describeExtent(bounds, -1) + '.');
}

// The mapper gets the connection and not the data, so the actor follows later changes of the
// filters before it.
vtkSmartPointer<vtkActor> actorOn(vtkAlgorithmOutput* port)
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(port);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    return actor;
}

PipelinePort cutByPlane(const PipelinePort& input, const PropertyBundleDataHandlePlane& plane,
                        const std::array<double, 6>& bounds, const std::string& owner,
                        std::map<std::string, double>& placed)
{
    // A plane that misses the bounds throws here, before a filter is built. The bounds have to be
    // those of the input's data, in the same coordinates.
    const CutPlacement placement = placePlane(plane, bounds, owner);
    auto cutPlane = vtkSmartPointer<vtkPlane>::New();
    cutPlane->SetNormal(placement.normal.data());
    cutPlane->SetOrigin(placement.origin.data());
    auto cutter = vtkSmartPointer<vtkCutter>::New();
    input.connect(cutter);
    cutter->SetCutFunction(cutPlane);
    // VTK filters run on demand, so the cut has to be computed now for its cells to be counted.
    cutter->Update();
    // Within the bounds, a plane may still pass beside every cell, as at the corners of a ball.
    if (vtkDataSet* cut = vtkDataSet::SafeDownCast(cutter->GetOutputDataObject(0));
        !cut || cut->GetNumberOfCells() == 0)
        throw std::invalid_argument("The plane of " + owner + " through (" + NumberText::toText(placement.origin[0]) +
                                    ", " + NumberText::toText(placement.origin[1]) + ", " +
                                    NumberText::toText(placement.origin[2]) + ") cuts no cell of the result.");
    // Only a cut that succeeded gets here, so a throw leaves the caller's map as it was. An entry
    // that already has the same name is kept.
    placed.insert(placement.placed.begin(), placement.placed.end());
    return PipelinePort(cutter);
}

// Six sides keep the shape small, which counts because a glyph filter copies it for each arrow.
// The tip takes 0.35 of the length and the shaft the other 0.65.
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

// to_chars writes the shortest text that reads back as the same double, such as 0.1, at most 24
// characters. It adds no terminating null, so the end of the text comes from result.ptr.
std::string calculatorNumber(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
}

} // namespace bv::visual
