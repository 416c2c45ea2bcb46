/*
 * Turns the table of cell owners, m_cells, into what the mesh stores: either matrices and numbered
 * grid faces, or polygons whose nodes are moved onto the shapes' triangles. storeMeshItems and
 * storeConformalMeshItems are the two ways in. Both walk the grid with forEachInterfaceFace,
 * collect the faces by pair of shapes, let BoundaryFaces number one surface for each pair, and end
 * in createMeshItems, which makes one item per shape. The mesh lines and m_cells are only read
 * here, so they must be complete before either method runs.
 */
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianItem.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "OrthoGridService/Filling/CartesianMeshTree.h"
#include "OrthoGridService/Pipeline/CartesianMeshCreation.h"
#include "OrthoGridService/Pipeline/Settings.h"

#include <algorithm>
#include <list>
#include <map>
#include <set>

namespace bv::orthogrid {

namespace {

/// The other two axes of a direction: (y, z) for x, (z, x) for y and (x, y) for z.
constexpr int uAxis[] = {1, 2, 0};
// The cycle makes u, v and the direction right-handed, so a turn from u towards v runs
// counterclockwise when seen from the upper side of a face. The corner order of the conformal
// polygons rests on this.
constexpr int vAxis[] = {2, 0, 1};

// Cells and nodes share one numbering: a cell has the index of its lowest corner. The last entry
// along each axis is therefore a node without a cell, and loops over cells stop one short of n.
struct Grid {
    // Keeps pointers to the line vectors of the data, which must outlive the grid and keep their
    // lines meanwhile.
    explicit Grid(const EntityMeshCartesianData& data)
        : lines{&data.getMeshLines(0), &data.getMeshLines(1), &data.getMeshLines(2)},
          n{lines[0]->size(), lines[1]->size(), lines[2]->size()}, stride{1, n[0], n[0] * n[1]}
    {}
    // x runs fastest. With 4 lines in x and 3 in y the strides are 1, 4 and 12, and the node (1,
    // 2, 1) gets 1 + 8 + 12 = 21.
    size_t index(const std::array<size_t, 3>& at) const { return at[0] + stride[1] * at[1] + stride[2] * at[2]; }
    size_t count() const { return n[0] * n[1] * n[2]; }
    // The width of cell `at` along the axis. It needs at + 1 below n[axis], which the callers
    // check first.
    double step(int axis, size_t at) const { return (*lines[axis])[at + 1] - (*lines[axis])[at]; }

    // The constructor reads lines for n and n for stride, so these three must stay declared in
    // this order.
    const std::vector<double>* lines[3];
    size_t n[3];
    size_t stride[3];
};

/// Shapes are keyed by their place in the list, so that the table's order is that of the shapes; -1 is none.
using ShapePair = std::pair<int, int>;

/// The shapes by their keys, and the key of each.
struct ShapeKeys {
    explicit ShapeKeys(const std::list<EntityGeometry*>& shapes)
    {
        for (EntityGeometry* shape : shapes) {
            // The key is the size before the push, so that byIndex[key] gives the shape back.
            order.emplace(shape, static_cast<int>(byIndex.size()));
            byIndex.push_back(shape);
        }
    }
    // Null, the owner of an empty cell, gives -1. A shape that is not in the list throws from
    // at().
    int of(const EntityGeometry* shape) const { return shape ? order.at(shape) : -1; }

    std::map<const EntityGeometry*, int> order;
    std::vector<EntityGeometry*> byIndex;
};

/// A face of the grid, normal to `axis`, at the grid node `node` of its lowest corner, whose two cells hold different
/// shapes. A cell is -1 outside the grid, and so is the key of its shape.
struct InterfaceFace {
    int axis;
    std::array<size_t, 3> node;
    size_t index;
    // For a face with cells on both sides, upperCell equals index and lowerCell lies one stride of
    // the axis below it.
    int64_t lowerCell, upperCell;
    int below, above;
};

/// Calls `visit(face)` for every face between cells of different shapes, axis by axis.
template <typename Visit>
void forEachInterfaceFace(const Grid& grid, const std::vector<EntityGeometry*>& cells, const ShapeKeys& keys,
                          Visit&& visit)
{
    for (int d = 0; d < 3; ++d) {
        const int u = uAxis[d], v = vAxis[d];
        // The three axes together need at least two lines each, or the grid has no cell and no
        // face.
        if (grid.n[d] < 2 || grid.n[u] < 2 || grid.n[v] < 2)
            continue;
        // The planes include both outer ones, so the outside of a shape that reaches the edge of
        // the grid is found too.
        for (size_t c = 0; c < grid.n[d]; ++c) {
            for (size_t a = 0; a + 1 < grid.n[u]; ++a) {
                for (size_t b = 0; b + 1 < grid.n[v]; ++b) {
                    InterfaceFace face{d, {}, 0, -1, -1, -1, -1};
                    face.node[d] = c;
                    face.node[u] = a;
                    face.node[v] = b;
                    face.index = grid.index(face.node);
                    // The first plane has nothing below it, and index minus the stride would fall
                    // under zero there.
                    if (c > 0) {
                        face.lowerCell = static_cast<int64_t>(face.index - grid.stride[d]);
                        face.below = keys.of(cells[static_cast<size_t>(face.lowerCell)]);
                    }
                    // On the last plane the entry at index is a node without a cell, so the upper
                    // side stays -1.
                    if (c + 1 < grid.n[d]) {
                        face.upperCell = static_cast<int64_t>(face.index);
                        face.above = keys.of(cells[face.index]);
                    }
                    // Empty cells and the outside share the key -1, so the outer face of an empty
                    // cell is passed over. The face is a local variable: `visit` must copy what it
                    // wants to keep.
                    if (face.below != face.above)
                        visit(face);
                }
            }
        }
    }
}

// The grid faces of one pair of shapes, by their normal axis. A face with the pair's first shape
// on its lower side is listed by its index, one with the first shape on its upper side by the
// negated index.
struct MeshInterface {
    std::array<std::vector<int64_t>, 3> faces;
};

/// The faces between pairs of shapes as they are made. Each gets the next surface number, and the shapes on its two
/// sides list it, the one behind it with a minus sign.
class BoundaryFaces {
public:
    // The vector is held by reference and must outlive this object.
    explicit BoundaryFaces(const std::vector<EntityGeometry*>& byIndex) : m_byIndex(byIndex) {}

    // The pairs (-1, 0), (-1, 1) and (0, 1), added in this order, get the surfaces 1, 2 and 3.
    // Shape 0 then lists -1 and 3, shape 1 lists -2 and -3. A side of -1 has no shape and lists
    // nothing.
    EntityMeshCartesianFace& add(const ShapePair& pair)
    {
        auto face = std::make_unique<EntityMeshCartesianFace>(0);
        // Counting starts at 1, since a surface 0 could not carry the minus sign.
        face->setSurfaceId(++m_surface);
        if (pair.first >= 0)
            m_faceIDs[m_byIndex[static_cast<size_t>(pair.first)]].push_back(m_surface);
        if (pair.second >= 0)
            m_faceIDs[m_byIndex[static_cast<size_t>(pair.second)]].push_back(-m_surface);
        // The face lives on the heap, so the reference stays good while m_faces grows, and also
        // when moveInto passes the pointer on, for as long as the list keeps the face.
        return *m_faces.emplace_back(m_surface, std::move(face)).second;
    }

    /// Hands the faces to the list.
    void moveInto(EntityMeshCartesianFaceList& list)
    {
        for (auto& [number, face] : m_faces)
            list.setFace(number, std::move(face));
        m_faces.clear();
    }

    // Stays filled after moveInto, which empties only m_faces; both storing methods read it after
    // that call.
    const std::map<const EntityGeometry*, std::vector<int>>& getFaceIDs() const { return m_faceIDs; }

private:
    const std::vector<EntityGeometry*>& m_byIndex;
    std::map<const EntityGeometry*, std::vector<int>> m_faceIDs;
    std::vector<std::pair<int, std::unique_ptr<EntityMeshCartesianFace>>> m_faces;
    int m_surface = 0;
};

struct InterfacePolygon {
    uint32_t count = 4;
    // Indices of grid nodes, even after the stored nodes have been numbered; they are translated
    // where they are used.
    std::array<int64_t, 4> nodes{};
    int64_t firstCell = -1;
    int64_t secondCell = -1;
};

} // namespace

// A matrix holds 3 * count values, one block per axis: entry d * count + index belongs to the edge
// along d, or the face normal to d, at that node. One buffer serves all matrices that are not
// constant, so each of them fills it anew first. Entries with no edge or face behind them keep the
// fill value.
void CartesianMeshCreation::createMatrices(EntityMeshCartesianData& meshData)
{
    const Grid grid(meshData);
    const size_t count = grid.count();
    std::vector<double> values(3 * count);
    const auto material = [&](size_t cell) -> const CartesianMeshMaterial* {
        return m_cells[cell] ? getMaterial(*m_cells[cell]) : nullptr;
    };
    // An empty cell is blocked just like a perfect conductor. A shape without a material record is
    // not.
    const auto blocked = [&](size_t cell) {
        const CartesianMeshMaterial* record = material(cell);
        return !m_cells[cell] || (record && record->isPEC);
    };
    const auto makeVector = [&](int type) {
        auto vector = std::make_unique<EntityCartesianVector>(0);
        vector->setResultType(static_cast<EntityResultBase::tResultType>(type));
        // m_secondary takes the bare pointer, while the caller puts the owner into m_matrices;
        // both mean the same object.
        m_secondary.push_back(vector.get());
        return vector;
    };
    const auto forCells = [&](auto&& visit) {
        for (size_t k = 0; k + 1 < grid.n[2]; ++k)
            for (size_t j = 0; j + 1 < grid.n[1]; ++j)
                for (size_t i = 0; i + 1 < grid.n[0]; ++i)
                    visit(std::array<size_t, 3>{i, j, k});
    };

    m_matrices[1] = makeVector(3);
    m_matrices[1]->setConstantValue(1, 3 * count);
    m_matrices[3] = makeVector(4);
    m_matrices[3]->setConstantValue(1, 3 * count);
    setProgress(61);

    // Ds: the edges of blocked cells are cut.
    std::fill(values.begin(), values.end(), 1.0);
    setProgress(62);
    for (const int d : {2, 1, 0}) {
        double* part = values.data() + static_cast<size_t>(d) * count;
        const int u = uAxis[d], v = vAxis[d];
        forCells([&](const std::array<size_t, 3>& at) {
            const size_t cell = grid.index(at);
            if (!blocked(cell))
                return;
            // These are the cell's four edges along d. One blocked cell is enough to cut an edge,
            // whatever the other three cells around it hold. The offsets stay inside the block
            // because forCells leaves out the last node of every axis.
            part[cell] = 0;
            part[cell + grid.stride[u]] = 0;
            part[cell + grid.stride[v]] = 0;
            part[cell + grid.stride[u] + grid.stride[v]] = 0;
        });
        setProgress(d == 2 ? 63 : d == 1 ? 64 : 65);
    }
    m_matrices[0] = makeVector(1);
    m_matrices[0]->setValues(values);

    // Da: the faces of blocked cells are closed.
    std::fill(values.begin(), values.end(), 1.0);
    for (const int d : {2, 1, 0}) {
        double* part = values.data() + static_cast<size_t>(d) * count;
        forCells([&](const std::array<size_t, 3>& at) {
            const size_t cell = grid.index(at);
            if (!blocked(cell))
                return;
            // The lower and the upper face of the cell along d. A face is closed as soon as one of
            // its two cells is blocked.
            part[cell] = 0;
            part[cell + grid.stride[d]] = 0;
        });
        if (d != 0)
            setProgress(d == 2 ? 66 : 67);
    }
    m_matrices[2] = makeVector(2);
    m_matrices[2]->setValues(values);
    setProgress(69);

    // Deps and Dsigma: the area-weighted mean of the four cells around each edge.
    // Every loop runs over the nodes in memory order, x innermost.
    const auto forNodes = [&](auto&& visit) {
        for (size_t k = 0; k < grid.n[2]; ++k)
            for (size_t j = 0; j < grid.n[1]; ++j)
                for (size_t i = 0; i < grid.n[0]; ++i)
                    visit(std::array<size_t, 3>{i, j, k});
    };
    const auto averageAroundEdges = [&](int d, double* part, auto&& value) {
        const int u = uAxis[d], v = vAxis[d];
        forNodes([&](const std::array<size_t, 3>& node) {
            const size_t c = node[d], a = node[u], b = node[v];
            // No edge starts at the last node of its own axis; the entry keeps the 0 of the fill.
            if (c + 1 >= grid.n[d])
                return;
            // The widths of the cells before and after the node. A side outside the grid gets 0
            // and so drops out of the mean.
            const double du[2] = {a > 0 ? grid.step(u, a - 1) : 0, a + 1 < grid.n[u] ? grid.step(u, a) : 0};
            const double dv[2] = {b > 0 ? grid.step(v, b - 1) : 0, b + 1 < grid.n[v] ? grid.step(v, b) : 0};
            const size_t index = grid.index(node);
            double sum = 0, weights = 0;
            for (int su = 0; su < 2; ++su) {
                for (int sv = 0; sv < 2; ++sv) {
                    const double weight = du[su] * dv[sv];
                    // The skip also guards the index below: at a = 0 or b = 0 the cell before the
                    // node does not exist, and subtracting its stride would leave the grid.
                    if (weight == 0)
                        continue;
                    const size_t cell = index - (su == 0 ? grid.stride[u] : 0) - (sv == 0 ? grid.stride[v] : 0);
                    sum += weight * value(cell);
                    weights += weight;
                }
            }
            // Only the cells that exist share the weight, so an edge on the rim takes the mean of
            // its one or two cells. With widths of 1 and 1 along u, 1 and 3 along v, and values of
            // 1 below and 4 above, the sum is 1 + 12 + 1 + 12 = 26 over a weight of 8, which gives
            // 3.25.
            part[index] = weights > 0 ? sum / weights : 0;
        });
    };
    // Empty cells and shapes without a record give 0 but keep their area in the mean, so they
    // lower the value of the edges that they touch.
    const auto permittivity = [&](size_t cell) {
        const CartesianMeshMaterial* record = material(cell);
        return record ? record->permittivity : 0.0;
    };
    // A perfect conductor's cells are closed; a conductivity left in its material from before means nothing there.
    const auto conductivity = [&](size_t cell) {
        const CartesianMeshMaterial* record = material(cell);
        return record && !record->isPEC ? record->conductivity : 0.0;
    };
    // The z edges first, then y and x; the progress counts on from `progress` after each of the first two.
    const auto storeEdgeMeans = [&](size_t matrix, auto&& quantity, int progress) {
        std::fill(values.begin(), values.end(), 0.0);
        for (const int d : {2, 1, 0}) {
            averageAroundEdges(d, values.data() + static_cast<size_t>(d) * count, quantity);
            if (d != 0)
                setProgress(d == 2 ? progress : progress + 1);
        }
        m_matrices[matrix] = makeVector(4);
        m_matrices[matrix]->setValues(values);
    };
    storeEdgeMeans(4, permittivity, 70);
    setProgress(73);
    storeEdgeMeans(6, conductivity, 74);
    setProgress(76);

    // Dmu: the harmonic mean across each face.
    std::fill(values.begin(), values.end(), 0.0);
    const auto permeability = [&](size_t cell) {
        const CartesianMeshMaterial* record = material(cell);
        return m_cells[cell] && record ? record->permeability : 0.0;
    };
    for (const int d : {2, 1, 0}) {
        double* part = values.data() + static_cast<size_t>(d) * count;
        const int u = uAxis[d], v = vAxis[d];
        if (grid.n[d] < 2)
            continue;
        forNodes([&](const std::array<size_t, 3>& node) {
            const size_t c = node[d];
            // Past the last cell in u or v there is no face at this node.
            if (node[u] + 1 >= grid.n[u] || node[v] + 1 >= grid.n[v])
                return;
            const size_t index = grid.index(node);
            // An outer face has a cell on one side only and takes that cell's value unchanged.
            if (c == 0) {
                part[index] = permeability(index);
            } else if (c + 1 == grid.n[d]) {
                part[index] = permeability(index - grid.stride[d]);
            } else {
                const size_t below = index - grid.stride[d];
                // An empty cell on either side leaves the face at the 0 of the fill.
                if (!m_cells[below] || !m_cells[index])
                    return;
                // Each cell counts by its width along d. Two widths of 1 with permeabilities of 1
                // and 3 give 2 / (1 + 1/3) = 1.5, where the plain mean would be 2.
                const double muBelow = permeability(below), muAbove = permeability(index);
                const double lower = grid.step(d, c - 1), upper = grid.step(d, c);
                // A permeability of 0 closes the face for the field.
                part[index] = muBelow > 0 && muAbove > 0 ? (lower + upper) / (lower / muBelow + upper / muAbove) : 0;
            }
        });
        if (d != 0)
            setProgress(d == 2 ? 77 : 78);
    }
    m_matrices[5] = makeVector(2);
    m_matrices[5]->setValues(values);
    setProgress(80);
}

// The matrices come first, then the faces by pair, then the surfaces, and last the items, which
// need the surface numbers. The data must have its name by now, since the items build theirs from
// it.
void CartesianMeshCreation::storeMeshItems(const Shapes& shapes, EntityMeshCartesianData& meshData)
{
    setProgress(60);
    createMatrices(meshData);
    reportTime("Matrices created");
    setProgress(80);

    const Grid grid(meshData);
    const ShapeKeys keys(shapes);
    const std::vector<EntityGeometry*>& byIndex = keys.byIndex;

    // Ordered by list position and not by address, so the same shapes and cells get the same
    // surface numbers in every run. Pairs with the outside on their first side come first.
    std::map<ShapePair, MeshInterface> interfaces;
    // The first face met between two shapes fixes the order of their pair; later faces that look
    // the other way join it with a minus sign. Index 0 never needs that sign: the walk starts with
    // the x face at node 0, where a filled cell enters as (-1, shape), and the y and z faces there
    // find the same pair.
    forEachInterfaceFace(grid, m_cells, keys, [&](const InterfaceFace& face) {
        const auto index = static_cast<int64_t>(face.index);
        if (auto found = interfaces.find({face.below, face.above}); found != interfaces.end())
            found->second.faces[face.axis].push_back(index);
        else if (auto reverse = interfaces.find({face.above, face.below}); reverse != interfaces.end())
            reverse->second.faces[face.axis].push_back(-index);
        else
            interfaces[{face.below, face.above}].faces[face.axis].push_back(index);
    });
    reportTime("Mesh interfaces extracted");
    setProgress(85);

    EntityMeshCartesianFaceList* faceList = meshData.getMeshFaces();
    BoundaryFaces boundary(byIndex);
    for (const auto& [pair, interface] : interfaces) {
        EntityMeshCartesianFace& face = boundary.add(pair);
        for (int d = 0; d < 3; ++d) {
            face.setNumberCellFaces(d, interface.faces[d].size());
            for (size_t index = 0; index < interface.faces[d].size(); ++index)
                face.setCellFace(d, index, interface.faces[d][index]);
        }
        // The address is taken before moveInto and still holds after it, since only the owning
        // pointer moves.
        m_secondary.push_back(&face);
    }
    reportTime("Boundary face list created");
    setProgress(90);
    m_secondary.push_back(faceList);
    boundary.moveInto(*faceList);
    reportTime("All boundary faces created");
    createMeshItems(shapes, meshData, boundary.getFaceIDs(), false);
}

// Makes one item for each shape, in list order, and leaves its pointer in m_primary. In conformal
// mode the items get no material, and the name of the background item is left as it is.
void CartesianMeshCreation::createMeshItems(const Shapes& shapes, EntityMeshCartesianData& meshData,
                                            const std::map<const EntityGeometry*, std::vector<int>>& faceIDs,
                                            bool conformal)
{
    for (EntityGeometry* shape : shapes) {
        auto item = std::make_unique<EntityMeshCartesianItem>(0);
        const std::string& shapeName = shape->getName();
        // The first nine characters, the length of "Geometry/", are dropped: "Geometry/A" in the
        // data "Meshes/Cartesian 1/Mesh" becomes "Meshes/Cartesian 1/Mesh/A". A name of nine
        // characters or fewer stays whole.
        item->setName(meshData.getName() + "/" + (shapeName.size() > 9 ? shapeName.substr(9) : shapeName));
        if (!conformal && shapeName == m_backgroundName)
            m_backgroundItemName = item->getName();
        item->setMesh(&meshData);
        if (const auto* color = findSetting<EntityPropertiesColor>(*shape, "Color"))
            item->setColor(color->getColorR(), color->getColorG(), color->getColorB());
        if (!conformal) {
            if (const auto* material = findSetting<EntityPropertiesEntityList>(*shape, "Material"))
                item->setMaterial(material->getValueName());
        }
        // A shape without a surface is not in the map; its item is still made, with no faces set.
        if (const auto found = faceIDs.find(shape); found != faceIDs.end()) {
            item->setNumberFaces(found->second.size());
            for (size_t index = 0; index < found->second.size(); ++index)
                item->setFace(index, found->second[index]);
        }
        item->setInitiallyHidden(true);
        m_primary.push_back(own(std::move(item)));
    }
}

// Stores each face between two shapes as a polygon of four nodes, and makes no matrices. Every
// shape in the list needs an entry in `priorities`, or at() throws.
void CartesianMeshCreation::storeConformalMeshItems(const Shapes& shapes, EntityMeshCartesianData& meshData,
                                                    const PriorityTable& priorities, const CellTriangles& triangles)
{
    setProgress(75);
    const Grid grid(meshData);
    const ShapeKeys keys(shapes);
    const std::vector<EntityGeometry*>& byIndex = keys.byIndex;

    std::map<ShapePair, std::vector<InterfacePolygon>> interfaces;
    forEachInterfaceFace(grid, m_cells, keys, [&](const InterfaceFace& face) {
        const int u = uAxis[face.axis], v = vAxis[face.axis];
        // The offsets are 0 or 1, and the walk leaves out the last node in u and v, so every
        // corner is a node of the grid.
        const auto corner = [&](size_t du, size_t dv) {
            std::array<size_t, 3> at = face.node;
            at[u] += du;
            at[v] += dv;
            return static_cast<int64_t>(grid.index(at));
        };
        InterfacePolygon polygon;
        // By the right-hand rule this order gives a normal along the positive axis, from the shape
        // below to the one above.
        polygon.nodes = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        polygon.firstCell = face.lowerCell;
        polygon.secondCell = face.upperCell;
        if (auto found = interfaces.find({face.below, face.above}); found != interfaces.end()) {
            found->second.push_back(polygon);
        } else if (auto reverse = interfaces.find({face.above, face.below}); reverse != interfaces.end()) {
            // The pair is stored the other way round, so the corners are reversed as well. All
            // polygons of a pair thus have normals that point from its first shape to its second.
            std::reverse(polygon.nodes.begin(), polygon.nodes.end());
            std::swap(polygon.firstCell, polygon.secondCell);
            reverse->second.push_back(polygon);
        } else {
            interfaces[{face.below, face.above}].push_back(polygon);
        }
    });
    reportTime("Mesh interfaces extracted");

    // Nodes: only the grid nodes that some polygon uses are stored.
    std::unordered_map<int64_t, int64_t> stored;
    std::vector<int64_t> gridOfStored;
    for (auto& [pair, polygons] : interfaces) {
        for (InterfacePolygon& polygon : polygons) {
            for (int64_t& node : polygon.nodes) {
                // A new node gets the number of nodes stored so far, which is its place in
                // gridOfStored after the push. Neighbouring polygons find the same number and so
                // share the node.
                auto [found, added] = stored.try_emplace(node, static_cast<int64_t>(gridOfStored.size()));
                if (added)
                    gridOfStored.push_back(node);
            }
        }
    }
    EntityMeshCartesianNodes* nodes = meshData.getMeshNodes();
    nodes->setNumberOfNodes(gridOfStored.size());
    std::vector<std::array<float, 3>> positions(gridOfStored.size());
    std::vector<std::array<size_t, 3>> gridIndex(gridOfStored.size());
    for (size_t index = 0; index < gridOfStored.size(); ++index) {
        const auto node = static_cast<size_t>(gridOfStored[index]);
        // Undoes Grid::index. With 4 and 3 lines in x and y, node 21 gives 21 % 4 = 1, (21 / 4) %
        // 3 = 2 and 21 / 12 = 1.
        const std::array<size_t, 3> at = {node % grid.n[0], (node / grid.n[0]) % grid.n[1],
                                          node / (grid.n[0] * grid.n[1])};
        gridIndex[index] = at;
        for (int axis = 0; axis < 3; ++axis)
            positions[index][axis] = static_cast<float>((*grid.lines[axis])[at[axis]]);
    }
    reportTime("Nodes created");

    // Snapping: shapes of higher priority move their nodes last, so that they decide.
    std::vector<int> sequence(byIndex.size());
    for (size_t index = 0; index < sequence.size(); ++index)
        sequence[index] = static_cast<int>(index);
    std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        return priorities.at(byIndex[static_cast<size_t>(a)]) > priorities.at(byIndex[static_cast<size_t>(b)]);
    });
    // Equal priorities come in the reverse of their list order.
    for (size_t start = 0; start < sequence.size();) {
        size_t stop = start + 1;
        const double priority = priorities.at(byIndex[static_cast<size_t>(sequence[start])]);
        while (stop < sequence.size() && priorities.at(byIndex[static_cast<size_t>(sequence[stop])]) == priority)
            ++stop;
        // The stable sort has left ties in list order, so turning the run over is enough: equal
        // shapes 0, 1, 2 are taken as 2, 1, 0, and the one listed first snaps last.
        std::reverse(sequence.begin() + static_cast<long>(start), sequence.begin() + static_cast<long>(stop));
        start = stop;
    }
    // Moves a stored node to the nearest point on the shape's triangles in the cells around it.
    // Those cells follow from the node's place in the grid, not from where earlier shapes have
    // moved it; the distance is measured from its present position.
    const auto snap = [&](int64_t storedIndex, EntityGeometry* shape) {
        const std::array<size_t, 3>& at = gridIndex[static_cast<size_t>(storedIndex)];
        const EntityFacetData* facets = shape->getFacets();
        if (!facets)
            return;
        const auto& facetNodes = facets->getNodeVector();
        std::array<float, 3>& position = positions[static_cast<size_t>(storedIndex)];
        float best = std::numeric_limits<float>::max();
        std::array<float, 3> closest{};
        bool found = false;
        // The cells before and after the node, held inside the grid. With 5 lines, node 0 gives
        // cell 0 alone, node 2 gives cells 1 to 2, and node 4 gives cell 3 alone.
        const auto range = [&](int axis) {
            return std::pair<size_t, size_t>{at[axis] > 0 ? at[axis] - 1 : 0,
                                             std::min(at[axis], grid.n[axis] >= 2 ? grid.n[axis] - 2 : 0)};
        };
        const auto [x0, x1] = range(0);
        const auto [y0, y1] = range(1);
        const auto [z0, z1] = range(2);
        for (size_t x = x0; x <= x1; ++x) {
            for (size_t y = y0; y <= y1; ++y) {
                for (size_t z = z0; z <= z1; ++z) {
                    const size_t cell = grid.index({x, y, z});
                    // Triangles count only in cells that the shape owns, not where another shape
                    // has taken the cell.
                    if (m_cells[cell] != shape)
                        continue;
                    const auto cellEntry = triangles.find(cell);
                    if (cellEntry == triangles.end())
                        continue;
                    const auto shapeEntry = cellEntry->second.find(shape);
                    if (shapeEntry == cellEntry->second.end())
                        continue;
                    for (const Geometry::Triangle* triangle : shapeEntry->second) {
                        std::array<std::array<float, 3>, 3> corners;
                        for (int k = 0; k < 3; ++k) {
                            const Geometry::Node& node = facetNodes.at(triangle->getNode(k));
                            corners[k] = {static_cast<float>(node.getCoord(0)), static_cast<float>(node.getCoord(1)),
                                          static_cast<float>(node.getCoord(2))};
                        }
                        const std::array<float, 3> point = closestPointOnTriangle(corners, position);
                        const float distance = (point[0] - position[0]) * (point[0] - position[0]) +
                                               (point[1] - position[1]) * (point[1] - position[1]) +
                                               (point[2] - position[2]) * (point[2] - position[2]);
                        // Squared distances are enough for a comparison. Of equally near points
                        // the first one found stays.
                        if (distance < best) {
                            best = distance;
                            closest = point;
                            found = true;
                        }
                    }
                }
            }
        }
        // The position changes only after the search, so that all triangles are measured from the
        // same point. Without a triangle nearby the node stays where it was.
        if (found)
            position = closest;
    };
    for (const int shapeIndex : sequence) {
        EntityGeometry* shape = byIndex[static_cast<size_t>(shapeIndex)];
        // An interface between two shapes comes up once for each of them. The second starts from
        // the positions that the first left.
        for (auto& [pair, polygons] : interfaces) {
            if (pair.first != shapeIndex && pair.second != shapeIndex)
                continue;
            for (const InterfacePolygon& polygon : polygons) {
                if (polygon.count <= 2)
                    continue;
                // A node shared by several polygons is snapped again for each. After the first
                // time it already lies on a triangle of the shape, so the repeats leave it there,
                // apart from rounding.
                for (const int64_t node : polygon.nodes)
                    snap(stored.at(node), shape);
            }
        }
    }
    // Written only now, since snapping still reads and moves the positions.
    for (size_t index = 0; index < positions.size(); ++index) {
        nodes->setNodeCoordX(index, positions[index][0]);
        nodes->setNodeCoordY(index, positions[index][1]);
        nodes->setNodeCoordZ(index, positions[index][2]);
    }
    m_secondary.push_back(nodes);
    setProgress(85);

    EntityMeshCartesianFaceList* faceList = meshData.getMeshFaces();
    BoundaryFaces boundary(byIndex);
    for (const auto& [pair, polygons] : interfaces) {
        EntityMeshCartesianFace& face = boundary.add(pair);
        face.setType(EntityMeshCartesianFace::POINTS);
        face.setNumberCellFaces(polygons.size());
        for (size_t index = 0; index < polygons.size(); ++index) {
            const auto& corners = polygons[index].nodes;
            // The faces refer to stored nodes, so the grid indices of the corners are translated
            // here.
            face.setCellFace(index, stored.at(corners[0]), stored.at(corners[1]), stored.at(corners[2]),
                             stored.at(corners[3]));
        }
        m_secondary.push_back(&face);
    }
    reportTime("Boundary face list stored");
    setProgress(90);
    m_secondary.push_back(faceList);
    boundary.moveInto(*faceList);
    reportTime("All boundary faces stored");
    createMeshItems(shapes, meshData, boundary.getFaceIDs(), true);
}

} // namespace bv::orthogrid
