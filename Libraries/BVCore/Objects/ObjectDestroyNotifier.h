#pragma once

#include "BVCore/Export.h"

#include <list>

namespace bv {

class ObjectWithDestroyNotifier;

/// Observes the end of objects. It leaves them by itself when it ends first.
class BV_CORE_EXPORT ObjectDestroyNotifier {
public:
    ObjectDestroyNotifier() = default;
    ObjectDestroyNotifier(const ObjectDestroyNotifier&) = delete;
    ObjectDestroyNotifier& operator=(const ObjectDestroyNotifier&) = delete;
    virtual ~ObjectDestroyNotifier();

protected:
    virtual void onObjectPreDestroy(ObjectWithDestroyNotifier*) {}

    /// The derived parts of the object are gone already: the pointer only identifies it.
    virtual void onObjectDestroyed(const ObjectWithDestroyNotifier*) {}

private:
    friend class ObjectWithDestroyNotifier;

    std::list<ObjectWithDestroyNotifier*> m_objects;
};

} // namespace bv
