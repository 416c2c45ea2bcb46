#pragma once

#include "BVCADEntities/Ports/EntityRangePort.h"

/// A block that spans a strip conductor and its ground plane, through which a wave passes along one axis.
class BV_CAD_ENTITIES_EXPORT EntityMicrostripPort : public EntityRangePort {
public:
    BV_ENTITY_CLASS(EntityMicrostripPort);
    /// Creates the properties.
    explicit EntityMicrostripPort(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    /// The range, grown a little so that it shows on the bodies that it touches. The arguments have no effect.
    TopoDS_Shape createShape(double radius, double tolerance) override;

private:
    void determinePortLabel(const Range& range);
    static TopoDS_Shape createMicrostripPortBlock(const Range& range);
};
