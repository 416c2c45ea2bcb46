/*
 * Chooses where the grid lines of a Cartesian mesh run along x, y and z, from the facets of the
 * shapes, their step settings and the problem type. distribute drives the rest: it boxes the
 * model, turns facets square to an axis into planes that carry a line, and cuts each axis into
 * stretches with a largest step. It then estimates the cells, refuses a mesh too large for memory,
 * and only then fills the gaps between planes and evens out abrupt changes of step. The absolute
 * tolerance and the base step's cause are fields that it sets first, because the helpers read
 * them.
 */
#include "OrthoGridService/Lines/CartesianMeshLineDistribution.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "OrthoGridService/Lines/ProblemType.h"
#include "OrthoGridService/Pipeline/Settings.h"
#include "BVSystem/Processes/RunBounds.h"
#include "BVSystem/Text/NumberText.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bv::orthogrid {

namespace {

// Two entries per axis, low side first, so that side / 2 is the axis. computeExtendedBox uses the
// same index for its distances; another order would attach a setting to the wrong side.
constexpr const char* sides[] = {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"};

// Callers compare the result with the absolute component of a unit vector, so a direction counts
// as along an axis when it lies within the angle in either sense. 60 degrees, for instance, gives
// 0.5.
double cosineOfDegrees(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

/// What one cell takes while the mesh is made and stored: its shape, priority and flags, seven matrix diagonals of
/// three components, and their stored copies.
constexpr double bytesPerCell = 512;

/// A setting as a refusal names it: "\"Maximum edge length\" of Meshes/Cartesian 1".
std::string settingOf(std::string_view setting, const EntityBase* owner)
{
    return "\"" + std::string(setting) + "\" of " + (owner ? owner->getName() : std::string("the mesh"));
}

/// The shape's facets, or null for a shape without triangles.
const EntityFacetData* loadedFacets(EntityGeometry& shape)
{
    const EntityFacetData* facets = shape.getFacets();
    return facets && !facets->getTriangleList().empty() ? facets : nullptr;
}

} // namespace

// The first point sets both corners, whatever they held before. The empty flag is cleared after
// the loop because all three axes still have to read it.
void CartesianMeshLineDistribution::Box::extend(double x, double y, double z)
{
    const double point[] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = empty ? point[axis] : std::min(min[axis], point[axis]);
        max[axis] = empty ? point[axis] : std::max(max[axis], point[axis]);
    }
    empty = false;
}

// Nothing is computed here. The mesh must not be null, since its settings are read through the
// pointer; the problem type may be, and then there is neither a frequency limit nor edge
// refinement.
CartesianMeshLineDistribution::CartesianMeshLineDistribution(EntityMeshCartesian* mesh, double maximumEdgeLength,
                                                             double stepsAlongDiagonal, double smallestStepRatio,
                                                             double equilibrationRatio,
                                                             std::list<EntityGeometry*> shapes,
                                                             const ProblemType* problemType)
    : m_mesh(mesh), m_maximumEdgeLength(maximumEdgeLength), m_stepsAlongDiagonal(stepsAlongDiagonal),
      m_smallestStepRatio(smallestStepRatio), m_equilibrationRatio(equilibrationRatio), m_shapes(std::move(shapes)),
      m_problemType(problemType)
{}

// Fills m_lines for the three axes. A refusal by the first count leaves m_lines as it was; a
// refusal by the graded count comes when it already holds the ungraded lines.
void CartesianMeshLineDistribution::distribute()
{
    const Box model = computeModelBox();
    const Box extended = computeExtendedBox(model);
    // Taken from the model and not from the extended box, so a wider background does not coarsen
    // the base step or the tolerances.
    const double diagonal = std::sqrt(model.extent(0) * model.extent(0) + model.extent(1) * model.extent(1) +
                                      model.extent(2) * model.extent(2));

    double baseStep = diagonal / m_stepsAlongDiagonal;
    m_baseStepCause = settingOf("Number of steps along diagonal", m_mesh);
    if (m_maximumEdgeLength <= baseStep) {
        baseStep = m_maximumEdgeLength;
        m_baseStepCause = settingOf("Maximum edge length", m_mesh);
    }
    // Planes closer than this are taken as one plane. With a diagonal of 1 it is 1e-5, while the
    // absolute tolerance for comparing lengths is 1e-7.
    const double tolerance = diagonal * 1e-5;
    // A fixed tolerance of 1e-5 would swallow steps of a few micrometres in a model drawn in metres.
    m_absoluteTolerance = std::min(1e-5, diagonal * 1e-7);
    // Fixed before the frequency limit is applied. With a diagonal of 100, 20 steps and an edge
    // length of 4 the base step is 4, and a ratio of 10 gives 0.4; a maximum step width of 2 then
    // lowers the base step to 2 but leaves 0.4 as the least distance between planes.
    const double smallestStep = baseStep / (m_smallestStepRatio > 0 ? m_smallestStepRatio : 10);
    if (m_problemType && m_problemType->getMaximumStepWidth() > 0 &&
        m_problemType->getMaximumStepWidth() < baseStep) {
        baseStep = m_problemType->getMaximumStepWidth();
        m_baseStepCause = settingOf("Maximum frequency", m_mesh);
    }

    std::array<std::vector<double>, 3> fixed;
    for (int axis = 0; axis < 3; ++axis) {
        // The order matters: the candidates come sorted, coincident planes are merged by area, and
        // only then are close planes thinned out by priority. Of the result only the positions are
        // used.
        const Candidates candidates = collectCandidatePlanes(axis, extended.min[axis], extended.max[axis]);
        for (const CandidatePlane& plane :
             filterClosePlanes(mergeCoincidentPlanes(candidates, tolerance), smallestStep))
            fixed[axis].push_back(plane.position);
    }
    collectEdgeRefinements(baseStep);

    // The cells are counted before a line is laid: a step far below the model would otherwise ask for more lines
    // than memory holds, and a count beyond the range of a whole number could not even be laid.
    // The steps beside conducting edges are those of their shape divided by the factor: the factor is named only
    // when the cells are too many with the refinement and few enough without it.
    std::array<Intervals, 3> intervals;
    const auto count = [&](std::string& cause) {
        double cells = 1, mostLines = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Written to the captured array, so the intervals of the latest call are the ones that
            // placeMeshLines would get. The pointer in most refers into them and is read before
            // they change.
            intervals[axis] = buildStepIntervals(axis, extended.min[axis], extended.max[axis], baseStep);
            const StepInterval* most = nullptr;
            const double lines = countMeshLines(fixed[axis], intervals[axis], &most);
            // Lines are multiplied, not cells, which estimates a little high: 11 lines per axis
            // count as 1331 for 1000 cells. An axis without lines counts as 1, so that it does not
            // bring the product to 0.
            cells *= std::max(lines, 1.0);
            // The cause is that of the axis with the most lines. The negated comparison also takes
            // a count that is not a number.
            if (most && !(lines <= mostLines)) {
                mostLines = lines;
                cause = most->cause;
            }
        }
        return cells;
    };
    std::string cause = m_baseStepCause;
    const double cells = count(cause);
    // Counts again without the edges to find whom to name. If the cells are still too many, the
    // cause of that second count is reported, otherwise the first one stays. The variable cells
    // keeps the first count, so the refusal follows in both cases.
    if (!(cells <= getMostCells()) && !m_edgeRefinements.empty()) {
        // The run is refused either way, and the intervals are not laid.
        m_edgeRefinements.clear();
        std::string withoutEdges = m_baseStepCause;
        if (!(count(withoutEdges) <= getMostCells()))
            cause = withoutEdges;
    }
    refuseCells(cells, cause);
    for (int axis = 0; axis < 3; ++axis)
        m_lines[axis] = placeMeshLines(fixed[axis], intervals[axis]);

    // A ratio of 0 or below switches the grading off. All three axes are counted by the growth law
    // before any is graded, because the limit applies to their product.
    if (m_equilibrationRatio > 0) {
        double graded = 1;
        for (int axis = 0; axis < 3; ++axis) {
            double lines = 0;
            limitGrowth(m_lines[axis], m_equilibrationRatio, &lines);
            graded *= std::max(lines, 1.0);
        }
        refuseCells(graded, settingOf("Mesh equilibration ratio", m_mesh));
        for (int axis = 0; axis < 3; ++axis)
            m_lines[axis] = equilibrate(m_lines[axis], m_equilibrationRatio);
    }
}

// Rounded down to whole cells: a run bound of 1 GiB allows 1073741824 / 512 = 2097152 cells.
double CartesianMeshLineDistribution::getMostCells()
{
    return std::floor(double(RunBounds::fromSettings().memoryBytes) / bytesPerCell);
}

// Returns quietly up to and including the limit and throws above it. The cause must already be
// worded as a setting with its owner, since it opens the message.
void CartesianMeshLineDistribution::refuseCells(double cells, const std::string& cause)
{
    const double most = getMostCells();
    // Written so that a count that is not a number fails the comparison and is refused too; like
    // infinity, it is then worded as more than the largest double.
    if (cells <= most)
        return;
    const std::string asked = std::isfinite(cells) ? "about " + NumberText::toGeneral(cells, 2) : "more than 1e+308";
    throw std::runtime_error(cause + " asks for " + asked + " mesh cells; at most " +
                             std::to_string(uint64_t(most)) +
                             " can be meshed in the memory that a run may hold (BRAVINE_RUN_MEMORY_MIB).");
}

// Uses the corners of the facets, so a curved face counts with its triangulation. Shapes without a
// name or without triangles add nothing, and if no shape adds a corner the box stays empty, which
// computeExtendedBox checks.
CartesianMeshLineDistribution::Box CartesianMeshLineDistribution::computeModelBox() const
{
    Box box;
    for (EntityGeometry* shape : m_shapes) {
        if (!shape || shape->getName().empty())
            continue;
        const EntityFacetData* facets = loadedFacets(*shape);
        if (!facets)
            continue;
        const auto& nodes = facets->getNodeVector();
        for (const Geometry::Triangle& triangle : facets->getTriangleList()) {
            for (int corner = 0; corner < 3; ++corner) {
                const Geometry::Node& node = nodes.at(triangle.getNode(corner));
                box.extend(node.getCoord(0), node.getCoord(1), node.getCoord(2));
            }
        }
    }
    return box;
}

// Moves each side of the model box outwards by its background distance. The distances stay 0, and
// the box as it is, for any other mode or when one of the settings is absent.
CartesianMeshLineDistribution::Box CartesianMeshLineDistribution::computeExtendedBox(const Box& model) const
{
    std::array<double, 6> distances{};
    const auto mode = findSelection(*m_mesh, "Background mode");
    const auto* allDirections = findSetting<EntityPropertiesBoolean>(*m_mesh, "Extend in all directions");
    const bool hasMaterial = findSetting<EntityPropertiesEntityList>(*m_mesh, "Background material") != nullptr;
    std::array<std::optional<double>, 2> common = {findDouble(*m_mesh, "Boundary distance (abs)"),
                                                   findDouble(*m_mesh, "Boundary distance (rel)")};
    std::array<std::array<std::optional<double>, 6>, 2> perSide;
    // One missing setting is enough to give up the extension. The check comes before the values
    // are read below, which makes it valid to dereference the optionals there.
    bool complete = mode && allDirections && hasMaterial && common[0] && common[1];
    for (int kind = 0; kind < 2; ++kind) {
        for (int side = 0; side < 6; ++side) {
            perSide[kind][side] = findDouble(*m_mesh, std::string("Boundary distance at ") + sides[side] +
                                                          (kind == 0 ? " (abs)" : " (rel)"));
            complete = complete && perSide[kind][side];
        }
    }
    if (complete && (*mode == "Extend relative" || *mode == "Extend absolute")) {
        const int kind = *mode == "Extend relative" ? 1 : 0;
        const char* suffix = kind == 0 ? " (abs)" : " (rel)";
        for (int side = 0; side < 6; ++side) {
            distances[side] = allDirections->getValue() ? *common[kind] : *perSide[kind][side];
            // A mesh stored before the distances had their range may hold one below 0, which left the box as it was.
            if (distances[side] < 0) {
                const std::string name = allDirections->getValue()
                                             ? std::string("Boundary distance") + suffix
                                             : std::string("Boundary distance at ") + sides[side] + suffix;
                throw std::runtime_error(settingOf(name, m_mesh) + " is " + NumberText::toText(distances[side]) +
                                         "; it must be at least 0.");
            }
            // A relative distance is a fraction of the model's extent along that side's axis: 0.5
            // on an extent of 10 gives 5, so a box from 0 to 10 with this on both sides becomes -5
            // to 15.
            if (kind == 1)
                distances[side] *= model.extent(side / 2);
        }
    }
    Box extended = model;
    // An empty box has no corners to move, and extending it would invent a box around meaningless
    // coordinates.
    if (model.empty)
        return extended;
    // Two opposite corners suffice, because no distance is below 0 and extend can only enlarge the
    // box.
    extended.extend(model.min[0] - distances[0], model.min[1] - distances[2], model.min[2] - distances[4]);
    extended.extend(model.max[0] + distances[1], model.max[1] + distances[3], model.max[2] + distances[5]);
    return extended;
}

// Finds the positions on one axis where a line is wanted: both ends of the extended box and each
// facet whose normal lies within the angle tolerance of the axis. The result is sorted by
// position, which both following passes need.
CartesianMeshLineDistribution::Candidates CartesianMeshLineDistribution::collectCandidatePlanes(int axis, double low,
                                                                                                double high) const
{
    const double largest = std::numeric_limits<double>::max();
    // The ends of the box get the largest possible priority, so a nearby plane of lower priority
    // cannot shift them in filterClosePlanes.
    Candidates candidates{{low, 1, largest}, {high, 1, largest}};
    const double cosine = cosineOfDegrees(m_angleTolerance);
    for (EntityGeometry* shape : m_shapes) {
        const EntityFacetData* facets = shape ? loadedFacets(*shape) : nullptr;
        if (!facets)
            continue;
        const double priority = getMeshPriority(*shape);
        const auto& nodes = facets->getNodeVector();
        for (const Geometry::Triangle& triangle : facets->getTriangleList()) {
            const Geometry::Node& p1 = nodes.at(triangle.getNode(0));
            const Geometry::Node& p2 = nodes.at(triangle.getNode(1));
            const Geometry::Node& p3 = nodes.at(triangle.getNode(2));
            double a[3], b[3];
            for (int index = 0; index < 3; ++index) {
                a[index] = p2.getCoord(index) - p1.getCoord(index);
                b[index] = p3.getCoord(index) - p1.getCoord(index);
            }
            // The cross product of two sides: its direction is the facet's normal and its length
            // twice the facet's area.
            const double normal[] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
            // A facet with no area has no normal, and the test for 0 has to come first to avoid
            // dividing by it.
            if (length == 0 || std::abs(normal[axis]) / length < cosine)
                continue;
            // Within the tolerance a facet may be slightly tilted, so the mean of its corners
            // stands for it, weighted by its area. A right triangle with legs 2 and 3 at z = 5 has
            // a normal of length 6 and gives position 5 with weight 3.
            const double position = (p1.getCoord(axis) + p2.getCoord(axis) + p3.getCoord(axis)) / 3;
            candidates.push_back({position, length / 2, priority});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CandidatePlane& a, const CandidatePlane& b) { return a.position < b.position; });
    return candidates;
}

// Joins neighbours into one plane at their area-weighted mean, keeping the highest priority.
// Positions 1 with weight 3 and 1.001 with weight 1 become 1.00025 with weight 4. Only the current
// group is compared, so the input must be sorted.
CartesianMeshLineDistribution::Candidates
CartesianMeshLineDistribution::mergeCoincidentPlanes(const Candidates& candidates, double tolerance)
{
    Candidates merged;
    if (candidates.empty())
        return merged;
    double weightedSum = 0, weights = 0, priority = 0;
    const auto start = [&](const CandidatePlane& plane) {
        weightedSum = plane.weight * plane.position;
        weights = plane.weight;
        priority = plane.priority;
    };
    const auto position = [&] { return weights > 0 ? weightedSum / weights : 0.0; };
    start(candidates.front());
    for (size_t index = 1; index < candidates.size(); ++index) {
        const CandidatePlane& plane = candidates[index];
        // Measured against the mean so far, which moves with each member, and not against the
        // group's first plane.
        if (std::abs(plane.position - position()) <= tolerance) {
            weightedSum += plane.weight * plane.position;
            weights += plane.weight;
            priority = std::max(priority, plane.priority);
        } else {
            merged.push_back({position(), weights, priority});
            start(plane);
        }
    }
    merged.push_back({position(), weights, priority});
    return merged;
}

// Replaces planes that lie closer than the smallest step by one, so that they do not force tiny
// cells. Within a group only the members of the highest priority set the position: 5 with weight 1
// and 5.3 with weight 3 give 5.225 at equal priority, but 5.3 if the second has the higher one.
// The input must be sorted.
CartesianMeshLineDistribution::Candidates CartesianMeshLineDistribution::filterClosePlanes(const Candidates& candidates,
                                                                                           double smallestStep)
{
    Candidates kept;
    if (candidates.empty())
        return kept;
    double total = 0, priority = 0, memberSum = 0, memberWeights = 0;
    const auto start = [&](const CandidatePlane& plane) {
        total = plane.weight;
        priority = plane.priority;
        memberSum = plane.weight * plane.position;
        memberWeights = plane.weight;
    };
    // A member of no weight still fixes the position.
    double lone = candidates.front().position;
    const auto position = [&] { return memberWeights > 0 ? memberSum / memberWeights : lone; };
    start(candidates.front());
    for (size_t index = 1; index < candidates.size(); ++index) {
        const CandidatePlane& plane = candidates[index];
        if (std::abs(plane.position - position()) <= smallestStep) {
            total += plane.weight;
            // A higher priority discards the position gathered so far and starts the mean afresh,
            // while the total weight still includes the overruled planes.
            if (plane.priority > priority) {
                priority = plane.priority;
                memberSum = plane.weight * plane.position;
                memberWeights = plane.weight;
                lone = plane.position;
            } else if (plane.priority == priority) {
                memberSum += plane.weight * plane.position;
                memberWeights += plane.weight;
            }
        } else {
            // The finished group must be stored before start overwrites the sums that position
            // reads.
            kept.push_back({position(), total, priority});
            start(plane);
            lone = plane.position;
        }
    }
    kept.push_back({position(), total, priority});
    return kept;
}

// Rebuilds the list of conductor edges that need finer steps. Without a problem type it stays
// empty, as nothing then tells which material is a perfect conductor.
void CartesianMeshLineDistribution::collectEdgeRefinements(double baseStep)
{
    m_edgeRefinements.clear();
    if (!m_problemType)
        return;
    const bool globalRefinement = readBool(*m_mesh, "Edge singularity refinement", false);
    const double globalFactor = readDouble(*m_mesh, "Edge refinement factor", 1);
    for (EntityGeometry* shape : m_shapes) {
        if (!shape)
            continue;
        // The mesh's settings apply unless the shape selects a mode of its own; then both the
        // switch and the factor come from the shape, and if absent there they fall back to off and
        // 1, not to the mesh's values.
        bool refine = globalRefinement;
        double factor = globalFactor;
        const auto mode = findSelection(*shape, "Mesh refinement");
        if (mode && *mode != "Global setting") {
            refine = readBool(*shape, "Edge singularity refinement", false);
            factor = readDouble(*shape, "Edge refinement factor", 1);
        }
        const CartesianMeshMaterial* material = getMaterial(*shape);
        if (!material || !refine || !m_problemType->isPerfectConductor(*material))
            continue;
        const EntityBase* owner = mode && *mode != "Global setting" ? static_cast<const EntityBase*>(shape) : m_mesh;
        // The steps beside the edges are the shape's divided by the factor, which has no meaning at 0 or below.
        if (!(factor > 0))
            throw std::runtime_error(settingOf("Edge refinement factor", owner) + " is " + NumberText::toText(factor) +
                                     "; it must be above 0.");
        const EntityBrep* brep = shape->getBrepEntity();
        if (!brep)
            continue;
        // The step is the one that holds inside the shape, including any frequency limit of its
        // material. A step of 2 with a factor of 4 gives 0.5 beside the edges.
        addEdgeRefinements(brep->getBrep(), getShapeStepWidth(0, *shape, baseStep) / factor,
                           getShapeStepWidth(1, *shape, baseStep) / factor,
                           getShapeStepWidth(2, *shape, baseStep) / factor,
                           settingOf("Edge refinement factor", owner));
    }
}

// Records a box, the three steps and, for a straight edge along an axis, that axis. Nothing is
// recorded if none of the steps is usable; a single unusable one is left to buildStepIntervals to
// skip.
void CartesianMeshLineDistribution::addEdgeRefinements(const TopoDS_Shape& shape, double hx, double hy, double hz,
                                                       const std::string& cause)
{
    const auto usable = [](double step) { return step > 0 && std::isfinite(step); };
    if (shape.IsNull() || !(usable(hx) || usable(hy) || usable(hz)))
        return;
    const double cosine = cosineOfDegrees(m_angleTolerance);
    TopTools_IndexedMapOfShape edges;
    // The map holds an edge shared by two faces once, so it is refined once. Its indices start at
    // 1.
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (int index = 1; index <= edges.Extent(); ++index) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(index));
        // A degenerated edge, such as the pole of a sphere, is a point without a curve in space.
        if (BRep_Tool::Degenerated(edge))
            continue;
        Bnd_Box bounds;
        // Bounds the curve itself, without triangulation or shape tolerance. An added tolerance
        // could give a flat edge an apparent thickness, which buildStepIntervals would take for a
        // real extent.
        BRepBndLib::AddOptimal(edge, bounds, false, false);
        // A void box has no corners to read, and an open one reaches to infinity.
        if (bounds.IsVoid() || bounds.IsOpen())
            continue;
        EdgeRefinement record;
        double xmin, ymin, zmin, xmax, ymax, zmax;
        bounds.Get(xmin, ymin, zmin, xmax, ymax, zmax);
        record.box.extend(xmin, ymin, zmin);
        record.box.extend(xmax, ymax, zmax);
        record.steps = {hx, hy, hz};
        // Stays -1 for curves and for oblique lines, which are then refined on all three axes.
        record.alignedAxis = -1;
        record.cause = cause;
        const BRepAdaptor_Curve curve(edge);
        if (curve.GetType() == GeomAbs_Line) {
            const gp_Dir direction = curve.Line().Direction();
            const double components[] = {direction.X(), direction.Y(), direction.Z()};
            for (int axis = 0; axis < 3 && record.alignedAxis < 0; ++axis) {
                // The direction is a unit vector, so each component is the cosine of its angle to
                // that axis; the absolute value accepts an edge that runs backwards.
                if (std::abs(components[axis]) >= cosine)
                    record.alignedAxis = axis;
            }
        }
        m_edgeRefinements.push_back(record);
    }
}

// Takes the shape's own length, per axis if it is anisotropic, then the older-style width if that
// setting is absent, and the base step for 0 or no value. The material can only lower the result:
// with no own length, a base step of 4 and a limit of 1.5 it is 1.5.
double CartesianMeshLineDistribution::getShapeStepWidth(int axis, EntityGeometry& shape, double baseStep) const
{
    static constexpr const char* anisotropic[] = {"Maximum edge length X", "Maximum edge length Y",
                                                  "Maximum edge length Z"};
    const char* name = readBool(shape, "Anisotropic edge length", false) ? anisotropic[axis] : "Maximum edge length";
    std::optional<double> value = findDouble(shape, name);
    if (!value) {
        name = "Mesh step width";
        value = findDouble(shape, name);
    }
    // 0 follows the mesh's setting. A body stored before its lengths had their range may hold less, which means
    // nothing.
    if (value && *value < 0)
        throw std::runtime_error(settingOf(name, &shape) + " is " + NumberText::toText(*value) +
                                 "; it must be 0, which follows the mesh's setting, or above.");
    double step = value && *value > 0 ? *value : baseStep;
    if (const CartesianMeshMaterial* material = getMaterial(shape); material && m_problemType) {
        // A limit of 0 means that the material sets none; without this test the step itself would
        // become 0.
        if (const double limit = m_problemType->getMaximumStepWidthInMaterial(*material); limit != 0)
            step = std::min(step, limit);
    }
    return step;
}

// Names the setting behind the width that getShapeStepWidth returns. The lookup of the settings
// must stay the same in both, or a refusal would blame the wrong one.
std::string CartesianMeshLineDistribution::describeShapeStepWidth(int axis, EntityGeometry& shape, double baseStep,
                                                                 const std::string& baseCause) const
{
    static constexpr const char* anisotropic[] = {"Maximum edge length X", "Maximum edge length Y",
                                                  "Maximum edge length Z"};
    const char* name = readBool(shape, "Anisotropic edge length", false) ? anisotropic[axis] : "Maximum edge length";
    std::optional<double> value = findDouble(shape, name);
    if (!value) {
        name = "Mesh step width";
        value = findDouble(shape, name);
    }
    const double own = value && *value > 0 ? *value : baseStep;
    // Only the material's limit can bring the width below the shape's own or the base step, so a
    // smaller result means that the frequency decided.
    if (getShapeStepWidth(axis, shape, baseStep) < own)
        return settingOf("Maximum frequency", m_mesh);
    return value && *value > 0 ? settingOf(name, &shape) : baseCause;
}

// Gives the largest step for each stretch of the axis. Where several apply the smallest wins, so a
// shape with a longer step than the base step changes nothing.
CartesianMeshLineDistribution::Intervals
CartesianMeshLineDistribution::buildStepIntervals(int axis, double low, double high, double baseStep) const
{
    Intervals intervals;
    // Must come first: it sets the whole range, and later calls only cut existing intervals. What
    // reaches beyond the box, such as the margin of an edge on its boundary, is dropped that way.
    addStepInterval(intervals, low, high, baseStep, m_baseStepCause);
    for (EntityGeometry* shape : m_shapes) {
        if (!shape)
            continue;
        double box[6] = {};
        shape->getEntityBox(box[0], box[1], box[2], box[3], box[4], box[5]);
        addStepInterval(intervals, box[2 * axis], box[2 * axis + 1], getShapeStepWidth(axis, *shape, baseStep),
                        describeShapeStepWidth(axis, *shape, baseStep, m_baseStepCause));
    }
    for (const EdgeRefinement& record : m_edgeRefinements) {
        // Along a straight edge nothing needs to be finer; only the two directions across it are
        // refined.
        if (record.alignedAxis == axis)
            continue;
        const double step = record.steps[axis];
        if (!(step > 0 && std::isfinite(step)))
            continue;
        const double e0 = record.box.min[axis];
        const double e1 = record.box.max[axis];
        // An oblique or curved edge is refined over its own extent. One that is flat on this axis
        // has no length to fill and gets one step on either side instead: at 3 with a step of 0.5,
        // the stretch from 2.5 to 3.5.
        if (record.alignedAxis == -1 && e1 - e0 > m_absoluteTolerance)
            addStepInterval(intervals, e0, e1, step, record.cause);
        else
            addStepInterval(intervals, e0 - step, e1 + step, step, record.cause);
    }
    return intervals;
}

// Overlays a stretch on the list and keeps the finer step where they overlap. A step of 1 from 4
// to 6 on a step of 2 from 0 to 10 leaves three intervals: 0 to 4, 4 to 6 and 6 to 10. The list
// stays sorted and free of overlaps, as the sums over it require.
void CartesianMeshLineDistribution::addStepInterval(Intervals& intervals, double start, double end, double step,
                                                    const std::string& cause) const
{
    // The small margin keeps rounding from adding a cell: 10 over a step of 1 gives about 9.99,
    // which rounds up to 10, where a quotient just above 10 would give 11.
    const double widened = step * 1.001;
    if (intervals.empty()) {
        intervals.push_back({start, end, widened, cause});
        return;
    }
    if (!(start < end))
        return;
    Intervals pieces;
    for (const StepInterval& interval : intervals) {
        // Intervals that merely touch the new stretch are kept whole, which avoids pieces of no
        // length.
        if (start >= interval.end || end <= interval.start) {
            pieces.push_back(interval);
            continue;
        }
        if (start > interval.start)
            pieces.push_back({interval.start, start, interval.step, interval.cause});
        // At equal steps the earlier cause stays, so a shape that follows the base step is not
        // named in its place.
        const bool finer = widened < interval.step;
        pieces.push_back({std::max(interval.start, start), std::min(interval.end, end),
                          finer ? widened : interval.step, finer ? cause : interval.cause});
        if (end < interval.end)
            pieces.push_back({end, interval.end, interval.step, interval.cause});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const StepInterval& a, const StepInterval& b) { return a.start < b.start; });
    intervals.clear();
    for (const StepInterval& piece : pieces) {
        // Joins neighbours with practically the same step, undoing cuts that made nothing finer.
        // The joined interval keeps the cause of its left part.
        if (!intervals.empty() && std::abs(intervals.back().step - piece.step) < m_absoluteTolerance &&
            std::abs(intervals.back().end - piece.start) < m_absoluteTolerance)
            intervals.back().end = piece.end;
        else
            intervals.push_back(piece);
    }
}

// Estimates the lines as placeMeshLines first lays them, without storing any, so even an enormous
// count costs no memory. The halving that follows there is not included. Through most the caller
// gets the interval that takes the largest share of the cells; it points into the caller's list.
double CartesianMeshLineDistribution::countMeshLines(std::vector<double> fixed, const Intervals& intervals,
                                                     const StepInterval** most) const
{
    std::sort(fixed.begin(), fixed.end());
    std::vector<double> shares(intervals.size());
    // The first plane is a line itself, and each gap then adds its cells. Fewer than two planes
    // enclose no gap and give 0.
    double lines = fixed.size() < 2 ? 0 : 1;
    for (size_t index = 0; index + 1 < fixed.size(); ++index) {
        const double u = fixed[index];
        const double v = fixed[index + 1];
        double count = 0;
        for (size_t which = 0; which < intervals.size(); ++which) {
            const StepInterval& interval = intervals[which];
            const double overlap = std::min(interval.end, v) - std::max(interval.start, u);
            if (interval.step > 0 && overlap > m_absoluteTolerance) {
                count += overlap / interval.step;
                shares[which] += overlap / interval.step;
            }
        }
        lines += std::ceil(count);
    }
    if (most) {
        const auto largest = std::max_element(shares.begin(), shares.end());
        *most = largest == shares.end() ? nullptr : &intervals[size_t(largest - shares.begin())];
    }
    return lines;
}

// Keeps each fixed plane as a line and fills the gaps between them. The cells of a gap each take
// the same share of the local step, so they are wide where the step is wide. With fewer than two
// planes there are no lines.
std::vector<double> CartesianMeshLineDistribution::placeMeshLines(std::vector<double> fixed,
                                                                  const Intervals& intervals) const
{
    const double tolerance = m_absoluteTolerance;
    std::sort(fixed.begin(), fixed.end());
    std::vector<double> lines;
    for (size_t index = 0; index + 1 < fixed.size(); ++index) {
        const double u = fixed[index];
        const double v = fixed[index + 1];
        if (lines.empty())
            lines.push_back(u);
        // The gap measured in local steps: from 0 to 10 with a step of 2 up to 4 and of 1 beyond,
        // it is 2 + 6 = 8. A count of 7.3 is rounded up to 8 cells, each of 0.9125 local steps.
        double count = 0;
        for (const StepInterval& interval : intervals) {
            const double overlap = std::min(interval.end, v) - std::max(interval.start, u);
            if (interval.step > 0 && overlap > tolerance)
                count += overlap / interval.step;
        }
        const auto cells = static_cast<long>(std::ceil(count));
        for (long j = 1; j < cells; ++j) {
            const double x =
                positionAtCellCount(u, v, static_cast<double>(j) * count / static_cast<double>(cells), intervals);
            // Leaves out a line that would practically coincide with a fixed plane, since both
            // ends of the gap are added separately.
            if (x > u + tolerance && x < v - tolerance)
                lines.push_back(x);
        }
        lines.push_back(v);
    }

    // A cell across the border of two intervals can exceed the finer step: half a step of 2 and
    // half a step of 1 make 1.5. Such cells are halved, here to 0.75, and the scan repeats until
    // no cell is longer than the step of an interval it overlaps.
    for (bool inserted = true; inserted;) {
        inserted = false;
        std::vector<double> refined;
        refined.reserve(lines.size() * 2);
        for (size_t index = 0; index + 1 < lines.size(); ++index) {
            const double a = lines[index];
            const double b = lines[index + 1];
            refined.push_back(a);
            for (const StepInterval& interval : intervals) {
                const double overlap = std::min(interval.end, b) - std::max(interval.start, a);
                if (overlap > tolerance) {
                    if (b - a > interval.step + tolerance) {
                        refined.push_back((a + b) / 2);
                        inserted = true;
                        break;
                    }
                }
            }
        }
        if (!lines.empty())
            refined.push_back(lines.back());
        lines = std::move(refined);
    }
    return lines;
}

// The inverse of the count in placeMeshLines: walks through the intervals between left and right
// until the wanted number of steps is reached. With a step of 2 from 0 to 4 and of 1 beyond, a
// count of 3 uses up 2 steps by 4 and ends at 5.
double CartesianMeshLineDistribution::positionAtCellCount(double left, double right, double count,
                                                          const Intervals& intervals) const
{
    Intervals overlaps;
    for (const StepInterval& interval : intervals) {
        const double start = std::max(interval.start, left);
        const double end = std::min(interval.end, right);
        if (end - start > m_absoluteTolerance && interval.step > 0)
            overlaps.push_back({start, end, interval.step});
    }
    std::stable_sort(overlaps.begin(), overlaps.end(),
                     [](const StepInterval& a, const StepInterval& b) { return a.start < b.start; });
    double running = 0;
    for (const StepInterval& overlap : overlaps) {
        const double after = running + (overlap.end - overlap.start) / overlap.step;
        // The slack lets a count that falls on a border end in the left interval despite rounding.
        if (after >= count - 1e-5)
            return overlap.start + overlap.step * (count - running);
        running = after;
    }
    // Reached when the steps do not suffice for the count; placeMeshLines then discards the
    // position, as it lies on the plane at the right.
    return right;
}

// Looks at three neighbouring lines at a time and divides the longer of the two gaps when it
// exceeds the shorter by more than the ratio. Existing lines are never moved, so the fixed planes
// survive. Fewer than three lines have no neighbouring gaps to compare.
std::vector<double> CartesianMeshLineDistribution::equilibrate(std::vector<double> lines, double ratio) const
{
    if (lines.size() < 3)
        return lines;
    // Below 1 the graded steps could never fill a gap.
    ratio = std::max(ratio, 1.0);
    const double tolerance = m_absoluteTolerance;
    std::sort(lines.begin(), lines.end());
    // Near a ratio of 1 a gap divided into whole steps leaves steps a little shorter than their neighbour, which is
    // then divided in turn, and so on without end. Such a scan is left for the lines that the growth law gives.
    const std::vector<double> limited = limitGrowth(lines, ratio);
    // Bounds the scan: once it holds more than about four times the lines of the growth law, its
    // result is dropped for theirs.
    const size_t mostLines = 4 * limited.size() + 16;
    size_t i = 0;
    while (i + 2 < lines.size()) {
        if (lines.size() > mostLines)
            return limited;
        const double b = lines[i + 1];
        const double left = b - lines[i];
        const double right = lines[i + 2] - b;
        if (right > left * ratio + tolerance) {
            const std::vector<double> steps = gradedSteps(right, left, ratio);
            std::vector<double> positions;
            double position = b;
            // The last step is left out because it ends on the line that already closes the gap.
            for (size_t step = 0; step + 1 < steps.size(); ++step)
                positions.push_back(position += steps[step]);
            lines.insert(lines.begin() + static_cast<long>(i) + 2, positions.begin(), positions.end());
        } else if (left > right * ratio + tolerance) {
            const std::vector<double> steps = gradedSteps(left, right, ratio);
            std::vector<double> positions;
            double position = b;
            for (size_t step = 0; step + 1 < steps.size(); ++step)
                positions.push_back(position -= steps[step]);
            // Here the steps grow leftwards from the middle line, so the positions arrive in
            // falling order and must be turned round to keep the lines sorted.
            std::reverse(positions.begin(), positions.end());
            lines.insert(lines.begin() + static_cast<long>(i) + 1, positions.begin(), positions.end());
        } else {
            ++i;
            continue;
        }
        // Every triple that ends before the insertion has been accepted and is unchanged.
        i = i >= 2 ? i - 2 : 0;
    }
    return lines;
}

std::vector<double> CartesianMeshLineDistribution::limitGrowth(const std::vector<double>& lines, double ratio,
                                                               double* count) const
{
    // Steps that grow by the ratio r from a step s reach s + ln(r) d at a distance d: the size allowed at x is the
    // smallest of g + k dist(x, gap) over the gaps g, with k = ln r. Each gap is divided evenly in the measure
    // of length over allowed size, into the fewest whole steps that keep within it.
    const size_t gaps = lines.size() < 2 ? 0 : lines.size() - 1;
    const double slope = std::log(std::max(ratio, 1.0));
    const double none = std::numeric_limits<double>::infinity();
    // The size allowed at the start of a gap by the gaps to its left, and at its end by those to
    // its right. One sweep in each direction is enough, because each value already carries the
    // limits of the gaps before it. Infinity stands for the outer ends, where no neighbour limits
    // anything.
    std::vector<double> fromLeft(gaps, none), fromRight(gaps, none);
    for (size_t j = 1; j < gaps; ++j) {
        const double gap = lines[j] - lines[j - 1];
        fromLeft[j] = std::min(gap, fromLeft[j - 1] + slope * gap);
    }
    for (size_t j = gaps; j-- > 1;) {
        const double gap = lines[j + 1] - lines[j];
        fromRight[j - 1] = std::min(gap, fromRight[j] + slope * gap);
    }

    // Within one gap of length G, at t from its start, the size is the least of G, a + k t and b + k (G - t): each
    // piece between the points where two of them cross is c + m t.
    struct Piece {
        double start, end, c, m;
    };
    // The number of allowed steps from the start of the piece to t, which is the integral of 1 /
    // (c + m t). A constant size needs its own formula, as the other one divides by m.
    const auto integral = [](const Piece& piece, double t) {
        return piece.m == 0 ? (t - piece.start) / piece.c
                            : std::log((piece.c + piece.m * t) / (piece.c + piece.m * piece.start)) / piece.m;
    };
    std::vector<double> result;
    double total = lines.empty() ? 0 : 1;
    if (!count && !lines.empty())
        result.push_back(lines.front());
    for (size_t j = 0; j < gaps; ++j) {
        const double length = lines[j + 1] - lines[j];
        const double a = fromLeft[j], b = fromRight[j];
        // Picks the smallest of the three sizes at t and expresses it as c + m t; start and end
        // are filled in by the caller.
        const auto size = [&](double t, Piece& piece) {
            piece = {0, 0, length, 0};
            if (a + slope * t < piece.c + piece.m * t)
                piece = {0, 0, a, slope};
            if (b + slope * (length - t) < piece.c + piece.m * t)
                piece = {0, 0, b + slope * length, -slope};
        };
        std::vector<double> cuts{0, length};
        if (slope > 0) {
            // Where the sizes cross: the gap's length with the left limit, with the right limit,
            // and the two limits with each other. An infinite limit yields an infinite or
            // undefined t, which the range test rejects.
            for (const double t : {(length - a) / slope, length - (length - b) / slope, (b - a + slope * length) / (2 * slope)})
                if (t > 0 && t < length)
                    cuts.push_back(t);
        }
        std::sort(cuts.begin(), cuts.end());
        std::vector<Piece> pieces;
        std::vector<double> before;
        double measure = 0;
        for (size_t cut = 0; cut + 1 < cuts.size(); ++cut) {
            if (!(cuts[cut + 1] > cuts[cut]))
                continue;
            Piece piece;
            // No two sizes cross inside a piece, so the one that is smallest in its middle is
            // smallest throughout.
            size((cuts[cut] + cuts[cut + 1]) / 2, piece);
            piece.start = cuts[cut];
            piece.end = cuts[cut + 1];
            before.push_back(measure);
            measure += integral(piece, piece.end);
            pieces.push_back(piece);
        }
        // A gap that is a whole number of allowed steps keeps that number, whatever the rounding.
        const double steps = std::max(1.0, std::ceil(measure - 1e-9 * std::max(1.0, measure)));
        total += steps;
        if (count)
            continue;
        // Only moves forward within a gap, because the targets rise from step to step.
        size_t which = 0;
        for (double step = 1; step < steps; ++step) {
            const double target = measure * step / steps;
            while (which + 1 < pieces.size() && before[which + 1] <= target)
                ++which;
            const Piece& piece = pieces[which];
            const double rest = target - before[which];
            // Solves the piece's integral for t, so that the steps take equal shares of the
            // measure and not equal lengths.
            const double t = piece.m == 0 ? piece.start + piece.c * rest
                                          : ((piece.c + piece.m * piece.start) * std::exp(piece.m * rest) - piece.c) /
                                                piece.m;
            // The clamp keeps rounding from pushing a line past the ends of its gap.
            result.push_back(lines[j] + std::clamp(t, 0.0, length));
        }
        result.push_back(lines[j + 1]);
    }
    if (count)
        *count = total;
    return result;
}

// Divides a gap into steps that each grow by the ratio, beginning with the neighbouring step times
// the ratio. A gap of 9 beside a step of 1 with a ratio of 2 takes 2, 4 and 8, in all 14, scaled
// by 9 / 14 to about 1.29, 2.57 and 5.14. The ratio must be at least 1, which equilibrate ensures.
std::vector<double> CartesianMeshLineDistribution::gradedSteps(double gap, double step, double ratio) const
{
    const double first = step * ratio;
    if (!(first > 0))
        return {gap};
    double total = first;
    int count = 1;
    // The tolerance accepts a sum that misses the gap only by rounding, instead of adding one more
    // step and shrinking all the others.
    while (gap - m_absoluteTolerance > total) {
        total += std::pow(ratio, count) * first;
        ++count;
    }
    std::vector<double> steps;
    // Scaling makes the steps fill the gap exactly and keeps the ratio between them.
    for (int j = 0; j < count; ++j)
        steps.push_back(std::pow(ratio, j) * first * gap / total);
    return steps;
}

} // namespace bv::orthogrid
