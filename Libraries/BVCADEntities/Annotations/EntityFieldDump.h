#pragma once

#include "BVCADEntities/Annotations/EntityFieldMonitor.h"

/// Records a field in the time or frequency domain, everywhere or within a box, at full or reduced resolution.
class BV_CAD_ENTITIES_EXPORT EntityFieldDump final : public EntityFieldMonitor {
public:
    BV_ENTITY_CLASS(EntityFieldDump);
    explicit EntityFieldDump(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                             ModelState* modelState = nullptr);

private:
    void createProperties();
    bool updatePropertyVisibilities() override;
};
