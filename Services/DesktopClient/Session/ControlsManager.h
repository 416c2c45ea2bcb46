#pragma once

#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Types/UID.h"

#include <list>
#include <map>

/// Which service created which window object: a press goes to the control's creator, and the objects of a service
/// are destroyed when it leaves. Main thread only.
class ControlsManager {
public:
    virtual ~ControlsManager() = default;

    /// Controls that report presses and edits are registered with `hasEvents`, and can then be asked for their
    /// creator; containers without. Throws std::runtime_error for a control that is registered already.
    void uiElementCreated(const bv::BasicServiceInformation& service, bv::UID uid, bool hasEvents);
    /// Whether some service has made or shares the element.
    bool holdsAnyService(bv::UID uid) const;

    /// Empty for an unknown control, which is logged.
    bv::BasicServiceInformation objectCreator(bv::UID uid) const;

    void uiElementDestroyed(bv::UID uid);

    /// Destroys the service's objects and forgets the service. Returns the objects destroyed.
    std::list<bv::UID> destroyUiElements(const bv::BasicServiceInformation& service);

    /// Destroys the objects whatever their order: an object whose children still exist waits for them. Returns the
    /// objects destroyed; one that keeps a child of another owner stays.
    std::list<bv::UID> destroyUiControls(std::list<bv::UID> uids);

    const std::list<bv::UID>* controlsOf(const bv::BasicServiceInformation& service) const;

private:
    std::map<bv::BasicServiceInformation, std::list<bv::UID>> m_serviceControls;
    std::map<bv::UID, bv::BasicServiceInformation> m_creators;
};
