#pragma once

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"

class PropertyDefiner;

/// Tells a time-domain solver what to record. The solver reads the properties by name.
class BV_CAD_ENTITIES_EXPORT EntityFieldMonitor : public EntityFaceAnnotation {
public:
    bool updateFromProperties() override;

protected:
    EntityFieldMonitor(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState);

    static void addFrequenciesProperty(const PropertyDefiner& general);
    /// Shows the settings that apply, and tells whether that has changed anything.
    virtual bool updatePropertyVisibilities() = 0;
};
