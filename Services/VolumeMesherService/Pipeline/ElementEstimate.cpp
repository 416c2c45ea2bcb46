#include "VolumeMesherService/Pipeline/ElementEstimate.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVSystem/Processes/RunBounds.h"
#include "BVSystem/Text/NumberText.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"
#include "VolumeMesherService/Gmsh/GmshMeshRefinement.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv::tetMesher {

namespace {

/// Measured on a ball of 120 and 200 steps per circle (143,000 elements): the service holds about 0.8 KiB more per
/// element at its peak while it takes the mesh over, converts and stores it, and gmsh's copy maps about 0.5 KiB per
/// element beyond what it inherits (0.9 KiB resident, with the pages of the service that it touches).
constexpr double bytesPerElement = 1024;

} // namespace

void ElementEstimate::addVolume(double volume, double size, const std::string& setting, const std::string& owner)
{
    if (volume > 0)
        add(volume * 6 * std::sqrt(2.0) / (size * size * size), setting, owner);
}

void ElementEstimate::addSurface(double area, double size, const std::string& setting, const std::string& owner)
{
    if (area > 0)
        add(area * 4 / (std::sqrt(3.0) * size * size), setting, owner);
}

void ElementEstimate::addGradedLayer(double area, double size, double bulkSize, double slope, double depth,
                                     const std::string& setting, const std::string& owner)
{
    if (!(area > 0) || !(depth > 0) || size >= bulkSize)
        return;
    const double regular = 6 * std::sqrt(2.0);
    if (!(slope > 0)) {
        add(regular * area * depth / (size * size * size), setting, owner);
        return;
    }
    // ∫₀ᴰ dd / (s + k d)³ = (1/s² - 1/(s + k D)²) / 2k, with D where the size reaches the volume's or the depth.
    const double end = size + slope * std::min(depth, (bulkSize - size) / slope);
    add(regular * area * (1 / (size * size) - 1 / (end * end)) / (2 * slope), setting, owner);
}

void ElementEstimate::addShape(EntityGeometry& shape, const TopoDS_Shape& brep, const std::string& source,
                               const GmshMeshRefinement& refinement, const TetMeshSettings& settings)
{
    GmshMeshRefinement::SizeSource size = refinement.getShapeSize(shape);
    // The background sphere carries the size that its steps on the circumference give.
    if (size.isShapes && source == "Geometry/Background" && size.size == refinement.getSphereEdgeLength())
        size = {size.size, "Steps on bounding sphere circumference", false};
    GProp_GProps volume;
    BRepGProp::VolumeProperties(brep, volume);
    addVolume(std::abs(volume.Mass()), size.size, size.setting, size.isShapes ? source : "");
    GProp_GProps boundary;
    BRepGProp::SurfaceProperties(brep, boundary);
    addSurface(boundary.Mass(), size.size, size.setting, size.isShapes ? source : "");

    const std::vector<GmshMeshRefinement::SizeSource>& faces = refinement.getFaceCurvatureSources();
    size_t index = 0;
    for (TopExp_Explorer face(brep, TopAbs_FACE); face.More() && index < faces.size(); face.Next(), ++index) {
        const GmshMeshRefinement::SizeSource& curvature = faces[index];
        if (!(curvature.size > 0) || curvature.size >= refinement.getGlobalMaxEdgeLength())
            continue;
        GProp_GProps area;
        BRepGProp::SurfaceProperties(face.Current(), area);
        const std::string owner = curvature.isShapes ? source : "";
        addSurface(area.Mass(), curvature.size, curvature.setting, owner);
        if (const auto grading =
                refinement.getVolumeGrading(curvature.size, size.size, settings.distanceBasedRefinement);
            grading && area.Mass() > 0)
            addGradedLayer(area.Mass(), curvature.size, size.size, grading->slope,
                           std::min(std::abs(volume.Mass()) / area.Mass(), grading->reach), curvature.setting, owner);
    }
}

void ElementEstimate::addRefinementList(const GmshMeshRefinement& refinement, const TetMeshSettings& settings)
{
    const double size = settings.maxEdgeLengthForRefinements;
    if (!(size > 0) || size >= refinement.getGlobalMaxEdgeLength())
        return;
    // The size of a listed surface grades into each volume beside it, as far as that volume reaches.
    const double bulk = refinement.getGlobalMaxEdgeLength();
    const auto grading = refinement.getVolumeGrading(size, bulk, settings.distanceBasedRefinement);
    for (const int surface : refinement.getListedSurfaces()) {
        const double area = gmsh::getMass(2, surface);
        addSurface(area, size, "Maximum edge length for refinements");
        if (!grading || !(area > 0))
            continue;
        for (const int volume : gmsh::getUpwardAdjacencies(2, surface))
            addGradedLayer(area, size, bulk, grading->slope, std::min(gmsh::getMass(3, volume) / area, grading->reach),
                           "Maximum edge length for refinements");
    }
    const double radius = settings.pointRefinementRadius;
    for (size_t point = 0; point < refinement.getPointRefinements().size(); ++point)
        addVolume(4.0 / 3 * 3.141592653589793 * radius * radius * radius, size, "Maximum edge length for refinements");
}

void ElementEstimate::add(double elements, const std::string& setting, const std::string& owner)
{
    // A size of 0 or below, or one whose count overflows, asks for more than any machine holds.
    if (!(elements >= 0))
        elements = std::numeric_limits<double>::infinity();
    m_total += elements;
    m_bySetting["\"" + setting + "\" of " + (owner.empty() ? m_meshName : owner)] += elements;
}

double ElementEstimate::getMostElements()
{
    return std::floor(double(RunBounds::fromSettings().memoryBytes) / bytesPerElement);
}

void ElementEstimate::refuseAboveLimit() const
{
    const double most = getMostElements();
    if (m_total <= most || m_bySetting.empty())
        return;
    const auto largest = std::max_element(m_bySetting.begin(), m_bySetting.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string asked =
        std::isfinite(m_total) ? "about " + NumberText::toGeneral(m_total, 2) : std::string("more than 1e+308");
    throw "ERROR: " + largest->first + " asks for " + asked + " elements; at most " + std::to_string(uint64_t(most)) +
        " can be meshed in the memory that a run may hold (BRAVINE_RUN_MEMORY_MIB).\n";
}

} // namespace bv::tetMesher
