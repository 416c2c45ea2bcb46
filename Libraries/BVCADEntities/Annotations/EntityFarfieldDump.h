#pragma once

#include "BVCADEntities/Annotations/EntityFieldMonitor.h"

/// Records the far field over the full sphere, or along a cut of constant phi or theta.
class BV_CAD_ENTITIES_EXPORT EntityFarfieldDump final : public EntityFieldMonitor {
public:
    BV_ENTITY_CLASS(EntityFarfieldDump);
    explicit EntityFarfieldDump(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                ModelState* modelState = nullptr);

private:
    void createProperties();
    bool updatePropertyVisibilities() override;
    /// The limit takes the value whenever it is locked or unlocked.
    bool updatePropertyReadOnly(const std::string& name, bool readOnly, double value);
};
