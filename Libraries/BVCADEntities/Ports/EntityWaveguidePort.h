#pragma once

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"

/// The cross-section of a waveguide, given by picked faces, with the mode that is excited there.
class BV_CAD_ENTITIES_EXPORT EntityWaveguidePort : public EntityFaceAnnotation {
public:
    BV_ENTITY_CLASS(EntityWaveguidePort);
    explicit EntityWaveguidePort(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                 ModelState* modelState = nullptr);

    /// Writes the name along the longer side of the faces, if they are flat and face along a coordinate axis.
    void postGeometryUpdates() override;
    /// A label follows the name, and is shown again.
    void setName(const std::string& name) override;
};
