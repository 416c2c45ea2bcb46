/*
 * Links objects and their observers both ways: each side lists the other, and entries come and go
 * on both sides together. Whichever side ends first thus leaves no dangling pointer in the other.
 */
#include "BVCore/Objects/ObjectWithDestroyNotifier.h"

#include "BVCore/Objects/ObjectDestroyNotifier.h"

#include <algorithm>

namespace bv {

ObjectWithDestroyNotifier::~ObjectWithDestroyNotifier()
{
    // One at a time, since a notifier may destroy itself or others.
    while (!m_notifiers.empty()) {
        ObjectDestroyNotifier* const notifier = m_notifiers.front();
        // Both entries go before the callback, so a notifier that deletes itself there no longer
        // finds this object. One entry goes per turn, which keeps a double registration at two
        // calls.
        m_notifiers.pop_front();
        notifier->m_objects.erase(std::ranges::find(notifier->m_objects, this));
        notifier->onObjectDestroyed(this);
    }
}

void ObjectWithDestroyNotifier::addDestroyNotifier(ObjectDestroyNotifier* notifier)
{
    m_notifiers.push_back(notifier);
    notifier->m_objects.push_back(this);
}

void ObjectWithDestroyNotifier::removeDestroyNotifier(ObjectDestroyNotifier* notifier)
{
    m_notifiers.remove(notifier);
    notifier->m_objects.remove(this);
}

void ObjectWithDestroyNotifier::removeAllDestroyNotifiers()
{
    while (!m_notifiers.empty())
        removeDestroyNotifier(m_notifiers.front());
}

void ObjectWithDestroyNotifier::notifyPreDestroy()
{
    // The copy keeps the loop valid when a callback changes the list. A notifier removed meanwhile
    // is skipped, as it may be gone.
    for (ObjectDestroyNotifier* notifier : std::list(m_notifiers)) {
        if (std::ranges::find(m_notifiers, notifier) != m_notifiers.end())
            notifier->onObjectPreDestroy(this);
    }
}

} // namespace bv
