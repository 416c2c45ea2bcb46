#pragma once

#include "BVCore/Objects/BVObject.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVGui/Types/LockType.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <map>

namespace bv {

/// The mix-in of a widget that several parties lock and disable. It counts their requests and reports the outcome.
class BV_WIDGETS_EXPORT Widget : public BVObject, public WidgetBase {
public:
    void lockWidget(const LockTypes& lockFlags, int count = 1);
    void unlockWidget(const LockTypes& lockFlags, int count = 1);
    void setWidgetEnabled(bool enabled, int count = 1);

    void resetWidgetDisabledCounter();
    void resetWidgetLockCounter();

    const BasicServiceInformation& getWidgetOwner() const { return m_owner; }
    void setWidgetOwner(const BasicServiceInformation& owner) { m_owner = owner; }

protected:
    /// Called when either state changes. A new widget counts as reported disabled and unlocked.
    virtual void widgetEnabledStateChanged(bool disabled, bool locked) = 0;

private:
    void lockWidgetFlag(LockType lockType, int count);
    void evaluateEnabledState();

    BasicServiceInformation m_owner;
    bool m_reportedDisabled = true;
    bool m_reportedLocked = false;
    int m_disabledCounter = 0;
    std::map<LockType, int> m_lockCounters;
};

} // namespace bv
