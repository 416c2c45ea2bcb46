#include "BVCADEntities/Ports/EntityWaveguidePort.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <algorithm>
#include <cmath>

BV_REGISTER_ENTITY(EntityWaveguidePort);

namespace {

/// The coordinate axis along which a unit vector lies.
std::optional<size_t> findAlignedAxis(const bv::ShapeLabel::Vector& normal)
{
    constexpr double tolerance = 1e-4;
    for (size_t axis = 0; axis < 3; ++axis) {
        if (std::abs(std::abs(normal[axis]) - 1.0) < tolerance && std::abs(normal[(axis + 1) % 3]) < tolerance &&
            std::abs(normal[(axis + 2) % 3]) < tolerance)
            return axis;
    }
    return std::nullopt;
}

bv::ShapeLabel createCrossSectionLabel(const std::string& text, const std::vector<Geometry::Node>& nodes)
{
    bv::ShapeLabel label{text};
    BoundingBox box;
    for (const Geometry::Node& node : nodes) {
        box.extend(node.getCoord(0), node.getCoord(1), node.getCoord(2));
        for (int axis = 0; axis < 3; ++axis)
            label.normal[axis] += node.getNormal(axis) / nodes.size();
    }
    const std::optional<size_t> axis = findAlignedAxis(label.normal);
    if (!axis)
        return {};
    box.getCenterPoint(label.position[0], label.position[1], label.position[2]);

    const double extents[] = {box.getXmax() - box.getXmin(), box.getYmax() - box.getYmin(),
                              box.getZmax() - box.getZmin()};
    const double sign = std::copysign(1.0, label.normal[*axis]);
    const size_t u = (*axis + 1) % 3;
    const size_t v = (*axis + 2) % 3;
    if (extents[u] > extents[v])
        label.direction[u] = sign;
    else
        label.direction[v] = -sign;
    return label;
}

} // namespace

EntityWaveguidePort::EntityWaveguidePort(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                         ModelState* modelState)
    : EntityFaceAnnotation(id, parent, observer, modelState)
{
    const PropertyDefiner port(getProperties(), "Port", "WaveguidePort");
    port.addSelection("Port type", {"Rectangular"}, "Rectangular");
    port.addSelection("Mode", {"TE10", "TE01", "TE20", "TE21", "TE22", "TE30", "TE31", "TE32", "TE33"}, "TE10");
}

void EntityWaveguidePort::postGeometryUpdates()
{
    const EntityFacetData* facets = ensureFacetsAreLoaded();
    changeField(m_label, facets ? createCrossSectionLabel(getNameOnly(), facets->getNodeVector()) : bv::ShapeLabel());
}

void EntityWaveguidePort::setName(const std::string& name)
{
    EntityFaceAnnotation::setName(name);
    if (m_label.text.empty())
        return;
    m_label.text = getNameOnly();
    updateVisualization(false);
}
