/*
 * Holds a grid as three lists of line coordinates and derives cell indices, step widths and
 * geometric factors from them. Faces, nodes and matrices are data entities of their own, reached
 * through references. Applying a matrix first multiplies the field by the stored factors and then,
 * for the four geometric matrices, by lengths or areas computed from the current lines. For
 * display, the lines are sent themselves, while faces and nodes are named by ID and version.
 */
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Session.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>
#include <limits>

BV_REGISTER_ENTITY(EntityMeshCartesianData);
BV_REGISTER_ENTITY(EntityMeshCartesianFaceList);
BV_REGISTER_ENTITY(EntityMeshCartesianNodes);

namespace {

/// The step from each line to the next. The last line has none.
std::vector<double> getSteps(const std::vector<double>& lines)
{
    std::vector<double> steps;
    for (size_t line = 1; line < lines.size(); ++line)
        steps.push_back(lines[line] - lines[line - 1]);
    return steps;
}

/// The dual step of a line reaches halfway to each neighbour that it has.
std::vector<double> getDualSteps(const std::vector<double>& lines)
{
    std::vector<double> steps(lines.size());
    for (size_t line = 1; line < lines.size(); ++line) {
        const double half = 0.5 * (lines[line] - lines[line - 1]);
        steps[line - 1] += half;
        steps[line] += half;
    }
    return steps;
}

// The viewer message uses 0 where there are no faces or nodes.
bv::UID zeroForNone(bv::UID id)
{
    return id == bv::invalidUID ? 0 : id;
}

} // namespace

EntityMeshCartesianData::EntityMeshCartesianData(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                 ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    setDefaultIcons("Default/CartesianMeshDataVisible", "Default/CartesianMeshDataHidden");
}

size_t EntityMeshCartesianData::findLowerIndex(int direction, double value) const
{
    const std::vector<double>& lines = getMeshLines(direction);
    return lines.size() < 2 ? 0 : std::upper_bound(lines.begin() + 1, lines.end() - 1, value) - lines.begin() - 1;
}

size_t EntityMeshCartesianData::findUpperIndex(int direction, double value) const
{
    const std::vector<double>& lines = getMeshLines(direction);
    return lines.empty() ? 0 : std::lower_bound(lines.begin(), lines.end() - 1, value) - lines.begin();
}

double EntityMeshCartesianData::getSmallestStepWidth() const
{
    // The first step replaces this start value. Without steps it remains the divisor in
    // getStepRatio, which then gives 0 instead of dividing by zero.
    double smallest = std::numeric_limits<double>::max();
    for (const std::vector<double>& lines : m_lines) {
        for (const double step : getSteps(lines))
            smallest = std::min(smallest, step);
    }
    return smallest;
}

double EntityMeshCartesianData::getLargestStepWidth() const
{
    double largest = 0.0;
    for (const std::vector<double>& lines : m_lines) {
        for (const double step : getSteps(lines))
            largest = std::max(largest, step);
    }
    return largest;
}

EntityCartesianVector* EntityMeshCartesianData::setMatrix(Matrix which, MatrixPointer matrix)
{
    if (!matrix)
        return nullptr;
    // The reference now owns the matrix. The returned pointer is only borrowed and should not be
    // used once applyMatrix has released the matrix.
    EntityCartesianVector& adopted = m_matrices[which].adopt(*this, std::move(matrix));
    m_matrices[which].store(*this);
    return &adopted;
}

bool EntityMeshCartesianData::applyMatrix(Matrix which, Field& field, bool keep)
{
    // Has to run first: it fills an empty field with 3N ones, and applyGeometry walks the field
    // without checking its length.
    if (!applyStoredFactors(which, field))
        return false;
    // The factors are already in the field, and the geometry needs only the lines, so the matrix
    // can go before the next step.
    if (!keep)
        m_matrices[which].release(*this);
    // Relies on the order of the enum, where the four geometric matrices come first. Deps, Dmu and
    // Dsigma use their stored factors alone.
    if (which <= DualDa)
        applyGeometry(which, field);
    return true;
}

bool EntityMeshCartesianData::applyStoredFactors(Matrix which, Field& field)
{
    try {
        const EntityCartesianVector& matrix = m_matrices[which].load(*this);
        // The matrix has to fit the current grid: 2, 3 and 4 lines give 24 points and so 72
        // entries.
        if (matrix.getUncompressedLength() != 3 * getNumberCells())
            return false;
        if (field.empty())
            field.assign(matrix.getUncompressedLength(), 1.0);
        return matrix.multiply(field);
    } catch (const bv::ObjectNotFoundException&) {
        return false;
    }
}

void EntityMeshCartesianData::applyGeometry(Matrix which, Field& field) const
{
    const bool isDual = which == DualDs || which == DualDa;
    const bool isArea = which == Da || which == DualDa;
    std::array<std::vector<double>, 3> steps;
    // Dual steps are as many as the lines, while primal steps are one fewer. The size checks in
    // the loop use this to tell which edges and faces exist.
    std::ranges::transform(m_lines, steps.begin(), isDual ? getDualSteps : getSteps);

    // An edge runs along its component's axis, and a face spans the other two. Those that would lie beyond the last
    // line do not exist, and their entries keep the stored factor.
    auto entry = field.begin();
    // The nesting has to follow the numbering of the field, with the component outermost and x
    // innermost, because the iterator just moves on by one entry per point.
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order: for y, u is z and v is x.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        std::array<size_t, 3> point;
        for (point[2] = 0; point[2] < getNumberLinesZ(); ++point[2]) {
            for (point[1] = 0; point[1] < getNumberLinesY(); ++point[1]) {
                for (point[0] = 0; point[0] < getNumberLinesX(); ++point[0], ++entry) {
                    if (!isArea && point[axis] < steps[axis].size())
                        *entry *= steps[axis][point[axis]];
                    else if (isArea && point[u] < steps[u].size() && point[v] < steps[v].size())
                        *entry *= steps[u][point[u]] * steps[v][point[v]];
                }
            }
        }
    }
}

bool EntityMeshCartesianData::updateFromProperties()
{
    if (getProperties().anyPropertyNeedsUpdate())
        setModified();

    // Checked before the reset below, after which the flag would be gone. The switch goes out in a
    // short message of its own, without the grid lines.
    const auto* showLines = getProperties().getProperty<EntityPropertiesBoolean>(showMeshLinesProperty);
    if (showLines && showLines->needsUpdate()) {
        bv::JsonDocument message;
        message.add(bv::keys::Action, bv::actions::meshViewer::ShowMeshLines)
            .add(bv::keys::meshViewer::UID, getEntityID())
            .add(bv::keys::meshViewer::ShowMeshLines, showLines->getValue());
        sendToViewer(message);
    }
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityMeshCartesianData::addVisualizationNodes()
{
    addVisualizationItem(getInitiallyHidden());
    EntityContainer::addVisualizationNodes();
}

void EntityMeshCartesianData::addVisualizationItem(bool isHidden)
{
    namespace keys = bv::keys::meshViewer;
    const auto* showLines = getProperties().getProperty<EntityPropertiesBoolean>(showMeshLinesProperty);

    bv::JsonDocument message = createViewerMessage(bv::actions::meshViewer::AddCartesianMesh);
    message.add(keys::IsHidden, isHidden);
    for (const char* channel : keys::EdgeColor)
        message.add(channel, 1.0);
    for (const char* channel : keys::MeshLineColor)
        message.add(channel, 0.5);
    for (int axis = 0; axis < 3; ++axis)
        message.add(keys::MeshLines[axis], m_lines[axis]);
    // A mesh without the property shows its lines.
    message.add(keys::ShowMeshLines, !showLines || showLines->getValue())
        .add(bv::keys::session::CollectionName, DataBase::instance().getCollectionName())
        .add(bv::keys::model::ItemID, zeroForNone(m_faces.getID()))
        .add(keys::ItemVersion, zeroForNone(m_faces.getVersion(*this)))
        .add(keys::NodesID, zeroForNone(m_nodes.getID()))
        .add(keys::NodesVersion, zeroForNone(m_nodes.getVersion(*this)));
    sendToViewer(message);
}

void EntityMeshCartesianData::describeFields(StoredFields& fields)
{
    fields.required("MeshCoordX", m_lines[0]).required("MeshCoordY", m_lines[1]).required("MeshCoordZ", m_lines[2]);
    fields.optionalReference("MeshFacesID", "MeshFacesVersion", m_faces);
    fields.optionalReference("MeshNodesID", "MeshNodesVersion", m_nodes);

    // The order has to match the enum Matrix, since the names are picked by its values. Changing
    // one alone would tie stored matrices to the wrong members.
    constexpr const char* names[MatrixCount] = {"MatrixDs",   "MatrixDualDs", "MatrixDa",    "MatrixDualDa",
                                                "MatrixDeps", "MatrixDmu",    "MatrixDsigma"};
    for (int which = 0; which < MatrixCount; ++which) {
        const std::string name = names[which];
        fields.optionalReference(name + "ID", name + "Version", m_matrices[which]);
    }
}
