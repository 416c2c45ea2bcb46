#include "VolumeMesherService/Proximity/ProximityMeshing.h"

#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"
#include "VolumeMesherService/Gmsh/GmshMeshRefinement.h"
#include "VolumeMesherService/Pipeline/GmshMeshCreation.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bv::tetMesher {

namespace {

constexpr int maximumPasses = 5;

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

/// gmsh measures the distance from a surface to a grid of points over its parameters, 20 in each direction unless
/// told otherwise. Between the points the distance comes out too large, by up to half their spacing, and with it the
/// size, which grows with the square of the departure from the gap: on a cylinder of radius 10 with a gap of 0.05 the
/// size between the points became five times the one asked for, and the surfaces went on crossing there in every
/// pass. The points are therefore set no further apart than the size and ten gaps, along a length of twice the
/// surface's diagonal, which is more than the length of either of its parameter directions for the usual shapes.
double samplesPerDirection(double size, double gap, const std::vector<int>& surfaces)
{
    double diagonal = 0;
    for (int surface : surfaces) {
        const std::array<double, 6> box = gmsh::getBoundingBox(2, surface);
        diagonal = std::max(diagonal, distance({box[0], box[1], box[2]}, {box[3], box[4], box[5]}));
    }
    const double spacing = std::min(size, 10 * gap);
    return std::clamp(std::ceil(2 * diagonal / spacing) + 1, 20.0, 400.0);
}

} // namespace

ProximityMeshing::ProximityMeshing(Application* application) : m_application(application)
{}

ProximityMeshing::~ProximityMeshing() = default;

void ProximityMeshing::displayMessage(const std::string& text) const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->displayMessage(text);
}

void ProximityMeshing::setProgressInformation(const std::string& text, bool continuous) const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->setProgressInformation(text, continuous);
}

void ProximityMeshing::buildCheckMesh(SelfIntersectionCheck& check)
{
    const gmsh::Nodes nodes = gmsh::getNodes();
    for (size_t i = 0; i < nodes.tags.size(); ++i)
        check.addNode(int(nodes.tags[i]), nodes.coordinates[3 * i], nodes.coordinates[3 * i + 1],
                      nodes.coordinates[3 * i + 2]);
    for (const auto& [dimension, surface] : gmsh::getEntities(2)) {
        const std::vector<gmsh::ElementBlock> blocks = gmsh::getElements(2, surface);
        // Only a surface meshed with three-node triangles alone is read.
        if (blocks.empty() || blocks.front().tags.empty() ||
            blocks.front().nodes.size() != 3 * blocks.front().tags.size())
            continue;
        const gmsh::ElementBlock& triangles = blocks.front();
        for (size_t e = 0; e < triangles.tags.size(); ++e)
            check.addTriangle(surface, int(triangles.tags[e]), int(triangles.nodes[3 * e]),
                              int(triangles.nodes[3 * e + 1]), int(triangles.nodes[3 * e + 2]));
    }
}

std::string ProximityMeshing::createSizeExpression(double size, double gap, const std::vector<int>& surfaces)
{
    const int field = gmsh::addField("Distance");
    gmsh::setFieldNumbers(field, "FacesList", std::vector<double>(surfaces.begin(), surfaces.end()));
    gmsh::setFieldNumber(field, "NNodesByEdge", samplesPerDirection(size, gap, surfaces));
    // h(F) = k (F - d)^2 + a: the size a at the gap's distance d from the surfaces, 1.0042 a on them.
    const double k = (size * 1.0042 - size) / (gap * gap);
    return GmshMeshRefinement::formatNumber(k) + " * (F" + std::to_string(field) + "-" +
           GmshMeshRefinement::formatNumber(gap) + ")^2 + " + GmshMeshRefinement::formatNumber(size);
}

void ProximityMeshing::showSelfIntersections(const std::string& meshName,
                                             const std::vector<IntersectionRecord>& records, int pass)
{
    if (records.empty()) {
        m_annotations.clear();
        return;
    }
    // Without the model, the annotation has no IDs and is only shown to whoever holds the step.
    components::ModelComponent* const model = m_application->getModelComponent();
    const auto newUID = [model] { return model ? model->createEntityUID() : UID(0); };
    auto annotation = std::make_unique<EntityAnnotation>(newUID(), nullptr, nullptr, nullptr);
    annotation->getAnnotationData()->setEntityID(newUID());
    for (const auto& [x, y, z, first, second] : records)
        annotation->addPoint(x, y, z, 1, 0, 0);
    std::string name = meshName + "/Mesh Errors/Self-intersections";
    if (pass > 0)
        name += " (Pass " + std::to_string(pass) + ")";
    annotation->setName(name);
    annotation->setInitiallyHidden(true);
    m_annotations.push_back(std::move(annotation));
}

void ProximityMeshing::addRefinements(const std::vector<IntersectionRecord>& records, GmshMeshRefinement& refinement)
{
    // The gap between each two surfaces that cross, and the largest curvature of each where they cross.
    std::map<int, std::map<int, double>> gaps;
    std::map<int, double> curvatures;
    const auto noteCurvature = [&](int surface, const std::array<double, 3>& point) {
        const double curvature = gmsh::getCurvature(2, surface, gmsh::getParametrization(2, surface, point));
        const auto [found, inserted] = curvatures.emplace(surface, curvature);
        if (!inserted)
            found->second = std::max(found->second, curvature);
    };
    for (const auto& [x, y, z, a, b] : records) {
        const std::array<double, 3> point{x, y, z};
        const double gap = distance(gmsh::getClosestPoint(2, a, point), gmsh::getClosestPoint(2, b, point));
        gaps[a][b] = gap;
        gaps[b][a] = gap;
        noteCurvature(a, point);
        noteCurvature(b, point);
    }

    for (const auto& [surface, others] : gaps) {
        const double curvature = curvatures[surface];
        if (curvature == 0)
            continue;
        for (const auto& [other, gap] : others) {
            if (gap == 0)
                continue;
            // The chord of the surface's circle of curvature whose sagitta is a third of the gap: triangles of
            // that size stay within a third of the gap of the surface.
            const double radius = 1 / curvature;
            const double sagitta = gap / 3;
            if (sagitta > 2 * radius)
                continue;
            const double size = 2 * std::sqrt(2 * sagitta * radius - sagitta * sagitta);
            const std::string expression = createSizeExpression(size, gap, {other});
            std::vector<double> curves;
            for (const auto& [dimension, tag] : gmsh::getBoundary({{2, surface}}))
                curves.push_back(std::abs(tag));
            refinement.addExpressionRefinement(expression, curves, {double(surface)});
        }
    }
    refinement.updateMinField();
}

void ProximityMeshing::regenerateSurfaceMesh(GmshLogMonitor& log, bool verbose)
{
    gmsh::clearMesh();
    setProgressInformation("Step 2/3: Regenerating surface mesh", false);
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->setProgress(0);
    log.startGmshLogger(verbose);
    try {
        gmsh::generate(2);
    } catch (...) {
        // The monitor's destructor ends its phase.
        throw describeSurfaceFailure(std::current_exception());
    }
    log.stopSurfaceLogger();
}

bool ProximityMeshing::checkSelfIntersections(const std::string& meshName, ProximityMode mode, GmshLogMonitor& log,
                                              GmshMeshRefinement& refinement, bool verbose)
{
    SelfIntersectionCheck check;
    buildCheckMesh(check);
    setProgressInformation("Step 2/3: Check for self-intersections", true);
    if (!check.hasSelfIntersections()) {
        displayMessage(" No self intersections found\n");
        return true;
    }
    if (mode == ProximityMode::CheckSelfIntersections) {
        showSelfIntersections(meshName, check.computeIntersections(), 0);
        displayMessage("\nERROR: Self-intersections are detected in the surface mesh, so no volume mesh can be "
                       "created. Please consider refining the mesh.\n");
        return false;
    }

    std::vector<IntersectionRecord> records = check.computeIntersections();
    for (int pass = 1; pass <= maximumPasses; ++pass) {
        addRefinements(records, refinement);
        regenerateSurfaceMesh(log, verbose);
        check.clear();
        buildCheckMesh(check);
        if (!check.hasSelfIntersections()) {
            showSelfIntersections(meshName, {}, pass);
            return true;
        }
        gmsh::setNumber("Mesh.AngleToleranceFacetOverlap", 0.01);
        records = check.computeIntersections();
        showSelfIntersections(meshName, records, pass);
    }
    displayMessage("\nERROR: Self-intersections remain in the surface mesh after " + std::to_string(maximumPasses) +
                   " passes of refinement, so no volume mesh can be created.\n");
    return false;
}

void ProximityMeshing::storeAnnotations()
{
    components::ModelComponent* const model = m_application->getModelComponent();
    for (const std::unique_ptr<EntityAnnotation>& annotation : m_annotations) {
        annotation->storeToDataBase();
        model->addNewTopologyEntity(annotation->getEntityID(), annotation->getEntityStorageVersion(), true);
        EntityAnnotationData* const data = annotation->getAnnotationData();
        model->addNewDataEntity(data->getEntityID(), data->getEntityStorageVersion(), annotation->getEntityID());
    }
}

} // namespace bv::tetMesher
