#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Exceptions.h"
#include "WidgetShell/Objects/Object.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wsk {

class aNotifier;

/// Knows every registered object by UID and unique name, and the notifiers of each UID. Main thread only, but for
/// `createUid`.
class BV_WIDGET_SHELL_EXPORT aObjectManager {
public:
    aObjectManager() = default;
    ~aObjectManager();

    aObjectManager(const aObjectManager&) = delete;
    aObjectManager& operator=(const aObjectManager&) = delete;

    /// Never repeated within the process, and never 0.
    UID createUid() { return ++m_lastUid; }

    /// The manager keeps a pointer; whoever owns the object (a Qt parent, or the manager if nobody else) ends it.
    template <typename Object>
    Object* add(Object* object)
    {
        registerObject(object);
        return object;
    }

    bool exists(UID uid) const { return m_objects.contains(uid); }

    template <typename Object, typename Visit>
    void forEach(Visit visit) const
    {
        for (const auto& [uid, object] : m_objects)
            if (auto* found = dynamic_cast<Object*>(object))
                visit(*found);
    }

    /// Throws InvalidObjectTypeException when there is no such object.
    aObject& object(UID uid) const;

    /// Throws InvalidObjectTypeException when the object is missing or of another kind.
    template <typename Object>
    Object& object(UID uid) const
    {
        auto* found = dynamic_cast<Object*>(&object(uid));
        if (!found)
            throw InvalidObjectTypeException("Object " + std::to_string(uid) + " is of another kind",
                                             "aObjectManager::object");
        return *found;
    }

    template <typename Object>
    Object* find(UID uid) const
    {
        const auto found = m_objects.find(uid);
        return found == m_objects.end() ? nullptr : dynamic_cast<Object*>(found->second);
    }

    /// An object with children that still exist is kept when asked to. Returns whether the object is gone.
    bool destroy(UID uid, bool keepIfItHasChildren);

    void setParent(UID child, UID parent);

    /// A name that another object holds moves to this one.
    void setUniqueName(UID uid, const std::string& name);
    /// 0 when no object has the name.
    UID findUniqueName(const std::string& name) const;

    void registerNotifier(UID uid, aNotifier* notifier);
    void removeNotifier(UID uid, aNotifier* notifier);
    /// Removes the notifier wherever it is registered.
    void removeNotifier(aNotifier* notifier);

    /// Tells the object's notifiers, in the order of their registration. A notifier may destroy objects meanwhile.
    void notify(UID sender, std::uint64_t eventType, int info1 = 0, int info2 = 0);

    /// Called by the object's destructor.
    void forget(aObject& object);

private:
    void registerObject(aObject* object);

    std::atomic<UID> m_lastUid = 0;
    std::map<UID, aObject*> m_objects;
    std::map<std::string, UID> m_uniqueNames;
    std::map<UID, std::vector<aNotifier*>> m_notifiers;
};

} // namespace wsk
