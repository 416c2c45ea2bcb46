#pragma once

#include "BVGui/Types/LockType.h"
#include "BVServiceFoundation/Export.h"

namespace bv {

namespace components {
class UiComponent;
}

/// Locks parts of the client's user interface for as long as it lives. Without a component it does nothing.
class BV_SERVICE_FOUNDATION_EXPORT UILockWrapper {
public:
    UILockWrapper(components::UiComponent* ui, LockTypes locks);
    ~UILockWrapper();

    // The client counts locks, and a copy would release one that it never took.
    UILockWrapper(const UILockWrapper&) = delete;
    UILockWrapper& operator=(const UILockWrapper&) = delete;

private:
    components::UiComponent* m_ui;
    LockTypes m_locks;
};

} // namespace bv
