#include "BVCADEntities/Ports/EntityMicrostripPort.h"

#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_Failure.hxx>

BV_REGISTER_ENTITY(EntityMicrostripPort);

EntityMicrostripPort::EntityMicrostripPort(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                           ModelState* modelState)
    : EntityRangePort(id, parent, observer, modelState)
{
    const PropertyDefiner general(getProperties(), "General", "Microstrip Ports");
    general.addColor("Color", {255, 171, 0});
    general.addSelection("Propagation direction", getDirectionTexts(), "+Z");
    general.addSelection("Up direction", getDirectionTexts(), "+Y")
        .setToolTip("Specify the direction from the groundplane to the conductor");
    createRangeProperties(general.inGroup("Port range"));
}

TopoDS_Shape EntityMicrostripPort::createShape(double, double)
{
    getProperties().forceResetUpdateForAllProperties();
    const Range range = getRange();
    determinePortLabel(range);
    return createMicrostripPortBlock(range);
}

void EntityMicrostripPort::determinePortLabel(const Range& range)
{
    // The label stands upright on the side at which the wave enters.
    const Vector travel = getDirection("Propagation direction");
    const Vector normal{-travel[0], -travel[1], -travel[2]};
    Vector reading;
    bv::GeometryOperations::calculateCrossProduct(getDirection("Up direction").data(), normal.data(), reading.data());
    placeLabel(range, normal, reading, 0.002);
}

TopoDS_Shape EntityMicrostripPort::createMicrostripPortBlock(const Range& range)
{
    const double margin = 0.001 * range.getDiagonal();
    const auto corner = [](const Vector& at, double shift) {
        return gp_Pnt(at[0] + shift, at[1] + shift, at[2] + shift);
    };
    try {
        return BRepPrimAPI_MakeBox(corner(range.min, -margin), corner(range.max, margin)).Shape();
    } catch (const Standard_Failure&) {
        return {};
    }
}
