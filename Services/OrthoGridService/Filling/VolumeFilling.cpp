/*
 * Assigns each mesh cell to at most one shape, the one of highest priority among those found to
 * fill it, and passes the result on for storing. For one shape at a time, the cells touched by its
 * slightly shifted surface are marked first; they form a wall that divides the remaining cells
 * around the shape into connected regions. One ray through the original surface then decides each
 * region as inside or outside. The state array is shared by all shapes and reset only within a
 * shape's own index range, whereas m_cells gathers the owners over the whole run.
 */
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVSystem/Text/NumberText.h"
#include "OrthoGridService/Filling/CartesianMeshTree.h"
#include "OrthoGridService/Pipeline/CartesianMeshCreation.h"
#include "OrthoGridService/Pipeline/Settings.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace bv::orthogrid {

namespace {

// Inside covers both cells that the surface cuts and cells that a ray finds within it; it does not
// yet make the shape their owner. Queued exists only while a region grows, and none is left once
// castRays returns.
enum CellState : uint8_t { Undecided = 0, Inside = 1, Outside = 2, Queued = 3 };

using Triangle3 = std::array<std::array<float, 3>, 3>;

/// Rejects every hit, so that the traversal reports each triangle that the ray crosses, and notes it.
void countRayHits(const RTCFilterFunctionNArguments* arguments)
{
    arguments->valid[0] = 0;
    auto* counter = static_cast<RayHitCounter*>(arguments->geometryUserPtr);
    // isInside casts single rays, so index 0 is the only one in use. Within a filter, tfar is the
    // distance of the hit at hand.
    const float distance = RTCRayN_tfar(arguments->ray, arguments->N, 0);
    const float normal = RTCHitN_Ng_z(arguments->hit, arguments->N, 0);
    // A facet normal with negative z faces the upward ray, which counts as entering. Facets wound
    // the other way round swap the flag, but isInside only compares the flags with each other.
    counter->hits.push_back({distance, normal < 0});
}

// Holds what stays the same through the recursion for one triangle. nx and nxy count mesh lines,
// not cells: with 11 by 21 lines, cell (2, 3, 1) has the index 2 + 11 * 3 + 231 * 1 = 266.
// triangles is null unless the mesh is conformal.
struct CutContext {
    std::vector<uint8_t>& states;
    size_t nx;
    size_t nxy;
    const std::vector<double>* lines;
    float tolerance;
    CartesianMeshCreation::CellTriangles* triangles;
    const Geometry::Triangle* facet;
    EntityGeometry* shape;
};

/// Marks the cells of the index box that the triangle cuts, bisecting the box.
void markCutCells(CutContext& context, const Triangle3& triangle, const std::array<float, 6>& box,
                  std::array<size_t, 3> low, std::array<size_t, 3> high)
{
    // low and high are line indices, so the box covers the cells low to high - 1 on each axis.
    const float t = context.tolerance;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double lower = context.lines[axis][low[axis]];
        const double upper = context.lines[axis][high[axis]];
        if (lower - t > box[2 * axis + 1] || box[2 * axis] > upper + t)
            return;
        // If the triangle's bounding box lies within the cells' box with t to spare, the triangle
        // surely meets it, and the costlier exact test below is left out.
        inside = inside && box[2 * axis] >= lower + t && box[2 * axis + 1] <= upper - t;
    }
    if (!inside) {
        std::array<float, 3> centre, half;
        for (int axis = 0; axis < 3; ++axis) {
            const double lower = context.lines[axis][low[axis]];
            const double upper = context.lines[axis][high[axis]];
            centre[axis] = static_cast<float>((lower + upper) / 2);
            // The tolerance widens the box, so a triangle that passes it within t still counts as
            // cutting.
            half[axis] = static_cast<float>((upper - lower) / 2 + t);
        }
        if (!triangleBoxOverlap(centre, half, triangle))
            return;
    }
    if (high[0] - low[0] <= 1 && high[1] - low[1] <= 1 && high[2] - low[2] <= 1) {
        const size_t cell = low[0] + context.nx * low[1] + context.nxy * low[2];
        // The parts of a bisection share no cell, so a triangle reaches a given cell once and is
        // listed there once.
        context.states[cell] = Inside;
        if (context.triangles)
            (*context.triangles)[cell][context.shape].push_back(context.facet);
        return;
    }
    std::array<std::array<size_t, 2>, 3> halves[2];
    int parts[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (high[axis] - low[axis] > 1) {
            // Both halves share the middle line: 2 to 7 becomes 2 to 4 and 4 to 7. An axis that is
            // down to one cell is not split, and its second half is neither set nor read.
            const size_t middle = (low[axis] + high[axis]) / 2;
            halves[0][axis] = {low[axis], middle};
            halves[1][axis] = {middle, high[axis]};
            parts[axis] = 2;
        } else {
            halves[0][axis] = {low[axis], high[axis]};
            parts[axis] = 1;
        }
    }
    for (int a = 0; a < parts[0]; ++a) {
        for (int b = 0; b < parts[1]; ++b) {
            for (int c = 0; c < parts[2]; ++c) {
                markCutCells(context, triangle, box, {halves[a][0][0], halves[b][1][0], halves[c][2][0]},
                             {halves[a][0][1], halves[b][1][1], halves[c][2][1]});
            }
        }
    }
}

} // namespace

void CartesianMeshCreation::fillVolume(const Shapes& shapes, EntityMeshCartesianData& meshData, bool conformal)
{
    setProgress(0);
    m_timeMark = std::chrono::steady_clock::now();
    reportTime("Volume filling started");
    const size_t cellCount = meshData.getNumberCells();
    m_cells.assign(cellCount, nullptr);
    std::unique_ptr<CellTriangles> triangles;
    if (conformal)
        triangles = std::make_unique<CellTriangles>();
    m_priorities.clear();
    m_cellsInside.clear();
    m_lostShapeWarnings.clear();
    // fillShape looks priorities up with at(), which throws for a shape without an entry, so the
    // table is filled before the first shape.
    for (EntityGeometry* shape : shapes)
        m_priorities[shape] = getMeshPriority(*shape);
    reportTime("Preparation completed");
    // One array serves all shapes. Outside the index range of the current shape it keeps the
    // values of earlier ones, which must not be read as this shape's.
    std::vector<uint8_t> states(cellCount, Outside);
    std::vector<std::array<uint32_t, 3>> front;
    front.reserve(1024);
    reportTime("Field allocation completed");

    // One device serves every shape of the run.
    m_device = rtcNewDevice(nullptr);
    if (!m_device)
        throw std::runtime_error("The ray tracer could not be started");
    setProgress(5);
    double progress = 5;
    int sent = 5;
    try {
        for (EntityGeometry* shape : shapes) {
            m_pointInsideTests = 0;
            fillShape(*shape, states, meshData, m_priorities, front, triangles.get());
            reportTime("Filling shape: " + shape->getName() + " completed, (" + std::to_string(m_pointInsideTests) +
                       " point inside tests)");
            // Filling moves the progress from 5 to 60, and a whole number is sent at most once:
            // four shapes add 13.75 each and send 18, 32, 46 and 60.
            progress += 55.0 / static_cast<double>(shapes.size());
            if (static_cast<int>(progress) > sent)
                setProgress(sent = static_cast<int>(progress));
        }
    } catch (...) {
        // The device is a plain handle without a destructor, so it must be released here before
        // the exception goes on.
        rtcReleaseDevice(m_device);
        m_device = nullptr;
        throw;
    }
    rtcReleaseDevice(m_device);
    m_device = nullptr;
    // Owners are final only after the last shape, since a later one may still take cells over.
    nameShapesLostWholly(shapes);

    if (conformal)
        storeConformalMeshItems(shapes, meshData, m_priorities, *triangles);
    else
        storeMeshItems(shapes, meshData);
    reportTime("All mesh entities created");
    setProgress(100);
}

void CartesianMeshCreation::fillShape(EntityGeometry& shape, std::vector<uint8_t>& states,
                                      const EntityMeshCartesianData& meshData, const PriorityTable& priorities,
                                      std::vector<std::array<uint32_t, 3>>& front, CellTriangles* triangles)
{
    const EntityFacetData* facets = shape.getFacets();
    if (!facets || facets->getTriangleList().empty())
        return;
    const std::vector<double> lines[3] = {meshData.getMeshLines(0), meshData.getMeshLines(1), meshData.getMeshLines(2)};
    const size_t n[3] = {lines[0].size(), lines[1].size(), lines[2].size()};
    if (n[0] < 2 || n[1] < 2 || n[2] < 2)
        return;
    // The tolerances scale with the smallest step and so fit models of any size. A step of 1 gives
    // a merge tolerance of 0.0001, an offset of 0.2 and a cut tolerance of 0.002, a hundredth of
    // the offset.
    const double smallest = meshData.getSmallestStepWidth();
    const auto mergeTolerance = static_cast<float>(smallest * 1e-4);
    const auto offset = static_cast<float>(smallest * 0.2);
    const auto cutTolerance = static_cast<float>(smallest * 0.2 * 0.01);
    // Crossings closer than this along a ray are one crossing when they face the same way.
    m_hitTolerance = smallest * 1e-4;

    CartesianMeshTree tree(*facets, mergeTolerance);
    tree.computeNormals();
    // Moving the surface inwards keeps a wall that lies exactly on a mesh line from marking the
    // cells beyond it. The offset must stay below half a step: a cell whose centre lies between a
    // flat wall and its shifted copy is then cut by the copy, so no ray starts in that gap.
    tree.offsetNodes(offset);

    // The shape's box first, so that only the cells around the shape are touched.
    std::vector<Triangle3> corners;
    std::vector<std::array<float, 6>> boxes;
    corners.reserve(tree.getTriangles().size());
    boxes.reserve(tree.getTriangles().size());
    std::array<float, 6> shapeBox = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const CartesianMeshTree::TreeTriangle& triangle : tree.getTriangles()) {
        Triangle3 points;
        std::array<float, 6> box{};
        for (int corner = 0; corner < 3; ++corner)
            points[corner] = tree.getNodes()[triangle.nodes[corner]];
        for (int axis = 0; axis < 3; ++axis) {
            box[2 * axis] = std::min({points[0][axis], points[1][axis], points[2][axis]});
            box[2 * axis + 1] = std::max({points[0][axis], points[1][axis], points[2][axis]});
            shapeBox[2 * axis] = std::min(shapeBox[2 * axis], box[2 * axis]);
            shapeBox[2 * axis + 1] = std::max(shapeBox[2 * axis + 1], box[2 * axis + 1]);
        }
        corners.push_back(points);
        boxes.push_back(box);
    }

    std::array<size_t, 3> low{}, end{};
    // end is exclusive: the cells low to end - 1 are handled, and an axis without cells ends the
    // work on this shape.
    for (int axis = 0; axis < 3; ++axis) {
        size_t lo = meshData.findLowerIndex(axis, shapeBox[2 * axis]);
        if (lo > 0)
            --lo;
        const size_t hi = meshData.findUpperIndex(axis, shapeBox[2 * axis + 1]);
        low[axis] = lo;
        end[axis] = hi < n[axis] - 2 ? hi + 1 : hi;
        if (end[axis] <= low[axis])
            return;
    }
    const size_t nx = n[0], nxy = n[0] * n[1];
    // Clears what earlier shapes left in this range, so that its cells are decided afresh.
    for (size_t k = low[2]; k < end[2]; ++k) {
        for (size_t j = low[1]; j < end[1]; ++j)
            std::fill_n(states.begin() + static_cast<long>(low[0] + nx * j + nxy * k), end[0] - low[0], Undecided);
    }

    CutContext context{states, nx, nxy, lines, cutTolerance, triangles, nullptr, &shape};
    size_t index = 0;
    for (const CartesianMeshTree::TreeTriangle& triangle : tree.getTriangles()) {
        // The shifted corners decide which cells are cut, but the facet recorded for a conformal
        // mesh is the original one.
        context.facet = triangle.facet;
        markCutCells(context, corners[index], boxes[index], low, end);
        ++index;
    }

    RTCScene scene = rtcNewScene(m_device);
    // Robust traversal keeps rays from slipping between triangles at a shared edge, which would
    // spoil the count of crossings.
    rtcSetSceneFlags(scene, RTC_SCENE_FLAG_ROBUST);
    RTCGeometry geometry = rtcNewGeometry(m_device, RTC_GEOMETRY_TYPE_TRIANGLE);
    // The ray tracer gets the original nodes, not the merged and shifted ones of the tree.
    const auto& nodes = facets->getNodeVector();
    auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                                 3 * sizeof(float), nodes.size()));
    for (size_t node = 0; node < nodes.size(); ++node) {
        for (int axis = 0; axis < 3; ++axis)
            vertices[3 * node + static_cast<size_t>(axis)] = static_cast<float>(nodes[node].getCoord(axis));
    }
    auto* indices = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), facets->getTriangleList().size()));
    size_t position = 0;
    for (const Geometry::Triangle& triangle : facets->getTriangleList()) {
        for (int corner = 0; corner < 3; ++corner)
            indices[position++] = static_cast<uint32_t>(triangle.getNode(corner));
    }
    rtcSetGeometryIntersectFilterFunction(geometry, countRayHits);
    // The filter receives this pointer with each hit, which makes m_hitCounter the one record for
    // all rays; they must therefore be cast one after another.
    rtcSetGeometryUserData(geometry, &m_hitCounter);
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene, geometry);
    // The scene holds its own reference once the geometry is attached, so releasing the scene
    // later frees both.
    rtcReleaseGeometry(geometry);
    rtcCommitScene(scene);
    castRays(low, end, states, lines, front, scene);
    rtcReleaseScene(scene);

    const double priority = priorities.at(&shape);
    constexpr size_t samples = 64;
    // Up to 64 inside cells are noted whether or not the shape wins them, so that
    // nameShapesLostWholly can find out who owns them in the end.
    std::vector<size_t>& inside = m_cellsInside[&shape];
    for (size_t k = low[2]; k < end[2]; ++k) {
        for (size_t j = low[1]; j < end[1]; ++j) {
            for (size_t i = low[0]; i < end[0]; ++i) {
                const size_t cell = i + nx * j + nxy * k;
                if (states[cell] != Inside)
                    continue;
                if (inside.size() < samples)
                    inside.push_back(cell);
                // At equal priority the shape listed first keeps the cell. With priorities 5, 5
                // and 7 in this order, the first shape takes a shared cell, the second leaves it,
                // and the third takes it over.
                EntityGeometry*& owner = m_cells[cell];
                if (!owner || priority > priorities.at(owner))
                    owner = &shape;
            }
        }
    }
}

void CartesianMeshCreation::nameShapesLostWholly(const Shapes& shapes)
{
    // A shape whose inside cells all went to others vanishes from the mesh: a dielectric between two conductors that
    // a metal's higher priority takes whole leaves them touching, which only a word here lets the user see.
    std::set<const EntityGeometry*> owners(m_cells.begin(), m_cells.end());
    const auto priority = [this](EntityGeometry* shape) { return NumberText::toText(m_priorities.at(shape)); };
    for (EntityGeometry* shape : shapes) {
        const std::vector<size_t>& inside = m_cellsInside[shape];
        // An empty list means that the shape had no inside cell to lose, so there is no taker to
        // name.
        if (inside.empty() || owners.contains(shape))
            continue;
        std::set<EntityGeometry*> takers;
        // Each noted cell has an owner, because fillShape either gives an inside cell to the shape
        // or leaves it with another.
        for (const size_t cell : inside)
            takers.insert(m_cells[cell]);
        std::string names;
        for (EntityGeometry* taker : takers)
            names += (names.empty() ? "" : ", ") + taker->getName() + " (" + priority(taker) + ")";
        const std::string text = "WARNING: " + shape->getName() + " fills no cell: every cell inside it belongs to " +
                                 "shapes of a higher \"Mesh priority\" with their materials', or of an equal one " +
                                 "listed before it, among them " + names + "; its own is " + priority(shape) +
                                 ", and it is not meshed.";
        m_lostShapeWarnings.push_back(text);
        displayMessage(text + "\n");
    }
}

bool CartesianMeshCreation::isInside(void* scene, float x, float y, float z)
{
    ++m_pointInsideTests;
    m_hitCounter.hits.clear();
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit query{};
    query.ray.org_x = x;
    query.ray.org_y = y;
    query.ray.org_z = z;
    query.ray.dir_x = 0;
    query.ray.dir_y = 0;
    query.ray.dir_z = 1;
    query.ray.tnear = 0;
    query.ray.tfar = std::numeric_limits<float>::infinity();
    query.ray.mask = 0xFFFFFFFFu;
    query.ray.flags = 0;
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    query.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(static_cast<RTCScene>(scene), &context, &query);

    // The traversal reports hits in no particular order, and a crossing at a shared edge or corner once per
    // triangle. Hits that lie together and face the same way are one crossing; the two faces of a thin sheet face
    // opposite ways and stay two.
    auto& hits = m_hitCounter.hits;
    std::sort(hits.begin(), hits.end(),
              [](const RayHitCounter::Hit& a, const RayHitCounter::Hit& b) { return a.distance < b.distance; });
    uint32_t count = 0;
    const RayHitCounter::Hit* last = nullptr;
    for (const RayHitCounter::Hit& hit : hits) {
        // Each hit is compared with the last counted one only, which is why the hits must be
        // sorted. With a smallest step of 0.5 the tolerance is 0.00005: entering hits at 1.00000
        // and 1.00002 and a leaving hit at 3 make two crossings, and the point is outside.
        if (last && last->entering == hit.entering && std::abs(double(hit.distance) - last->distance) <= m_hitTolerance)
            continue;
        ++count;
        last = &hit;
    }
    m_hitCounter.count = count;
    // The ray has no end, so an odd number of crossings of a closed surface means that it started
    // inside.
    return count % 2 == 1;
}

void CartesianMeshCreation::castRays(const std::array<size_t, 3>& low, const std::array<size_t, 3>& end,
                                     std::vector<uint8_t>& states, const std::vector<double>* lines,
                                     std::vector<std::array<uint32_t, 3>>& front, void* scene)
{
    const size_t nx = lines[0].size(), nxy = lines[0].size() * lines[1].size();
    const auto at = [&](size_t i, size_t j, size_t k) { return i + nx * j + nxy * k; };
    for (size_t k = low[2]; k < end[2]; ++k) {
        for (size_t j = low[1]; j < end[1]; ++j) {
            for (size_t i = low[0]; i < end[0]; ++i) {
                // Cut cells are Inside already, and cells reached by an earlier region are
                // decided, so a connected region costs one ray.
                if (states[at(i, j, k)] != Undecided)
                    continue;
                const bool inside = isInside(scene, static_cast<float>((lines[0][i] + lines[0][i + 1]) * 0.5),
                                             static_cast<float>((lines[1][j] + lines[1][j + 1]) * 0.5),
                                             static_cast<float>((lines[2][k] + lines[2][k + 1]) * 0.5));
                const uint8_t state = inside ? Inside : Outside;
                front.clear();
                front.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j), static_cast<uint32_t>(k)});
                // Region growing: one ray decides the whole connected region of undecided cells.
                while (!front.empty()) {
                    const auto [x, y, z] = front.back();
                    front.pop_back();
                    uint8_t& current = states[at(x, y, z)];
                    if (current == Undecided || current == Queued)
                        current = state;
                    // The coordinates are unsigned: 0 - 1 wraps to 4294967295, which fails the
                    // comparison with end, so cells at the lower border need no case of their own.
                    const std::array<uint32_t, 3> neighbours[] = {{x + 1, y, z}, {x - 1, y, z}, {x, y + 1, z},
                                                                  {x, y - 1, z}, {x, y, z + 1}, {x, y, z - 1}};
                    for (const auto& neighbour : neighbours) {
                        bool valid = true;
                        for (int axis = 0; axis < 3; ++axis)
                            valid = valid && neighbour[axis] >= low[axis] && neighbour[axis] < end[axis];
                        if (!valid)
                            continue;
                        uint8_t& next = states[at(neighbour[0], neighbour[1], neighbour[2])];
                        // Only undecided cells are entered, so cut cells stop the growth and keep
                        // an inside region apart from the outside. Marking the cell as Queued now
                        // keeps another neighbour from pushing it a second time.
                        if (next == Undecided) {
                            next = Queued;
                            front.push_back(neighbour);
                        }
                    }
                }
            }
        }
    }
}

} // namespace bv::orthogrid
