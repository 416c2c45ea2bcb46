#pragma once

#include "BVCore/Export.h"

#include <list>

namespace bv {

class ObjectDestroyNotifier;

/// Tells observers of its end, in the order in which they were added. It belongs to one thread at a time.
class BV_CORE_EXPORT ObjectWithDestroyNotifier {
public:
    ObjectWithDestroyNotifier() = default;
    ObjectWithDestroyNotifier(const ObjectWithDestroyNotifier&) = delete;
    ObjectWithDestroyNotifier& operator=(const ObjectWithDestroyNotifier&) = delete;
    virtual ~ObjectWithDestroyNotifier();

    /// A notifier that is added twice is called twice; removing it removes both entries.
    void addDestroyNotifier(ObjectDestroyNotifier* notifier);
    void removeDestroyNotifier(ObjectDestroyNotifier* notifier);
    void removeAllDestroyNotifiers();

    /// For the owner to call while the object is still whole.
    void notifyPreDestroy();

private:
    std::list<ObjectDestroyNotifier*> m_notifiers;
};

} // namespace bv
