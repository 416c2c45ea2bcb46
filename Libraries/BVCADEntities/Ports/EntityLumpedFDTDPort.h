#pragma once

#include "BVCADEntities/Ports/EntityRangePort.h"

/// A source with an internal impedance across a box, a rectangle or a wire.
class BV_CAD_ENTITIES_EXPORT EntityLumpedFDTDPort : public EntityRangePort {
public:
    BV_ENTITY_CLASS(EntityLumpedFDTDPort);
    /// Creates the properties.
    explicit EntityLumpedFDTDPort(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    /// An extent up to the tolerance counts as none. The radius is that of a wire; one within the tolerance is
    /// replaced by a visible one.
    TopoDS_Shape createShape(double radius, double tolerance) override;

private:
    static TopoDS_Shape createRectangle(const Range& range, size_t flatAxis);
    static TopoDS_Shape createWire(const Range& range, size_t axis, double radius, double tolerance);
};
