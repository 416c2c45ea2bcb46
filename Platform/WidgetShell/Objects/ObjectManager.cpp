/*
 * Keeps the tables that map UIDs to objects, names to UIDs and UIDs to notifiers, and holds them
 * consistent as objects come and go. Destruction comes back here: destroy deletes the object or
 * its widget, aObject's destructor calls forget, and forget takes the object out of all three
 * tables and out of its parent's children. The pointers are plain ones, so nothing here keeps an
 * object alive.
 */
#include "WidgetShell/Objects/ObjectManager.h"

#include "WidgetShell/Objects/Notifier.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace wsk {

// With the flag cleared, an object that outlives the manager does not call forget on it from its
// destructor.
aObjectManager::~aObjectManager()
{
    // Qt's parents end the widgets; what is left is only forgotten, since the application may be gone already.
    for (auto& [uid, object] : m_objects)
        object->m_isRegistered = false;
}

// Refuses before anything changes, so a rejected object stays unregistered and its destructor
// leaves the entry of the UID's holder alone.
void aObjectManager::registerObject(aObject* object)
{
    if (object->getUid() == 0 || m_objects.contains(object->getUid()))
        throw aException("The UID " + std::to_string(object->getUid()) + " is not free", "aObjectManager::add");
    m_objects[object->getUid()] = object;
    object->m_isRegistered = true;
}

aObject& aObjectManager::object(UID uid) const
{
    const auto found = m_objects.find(uid);
    if (found == m_objects.end())
        throw InvalidObjectTypeException("No object with the UID " + std::to_string(uid), "aObjectManager::object");
    return *found->second;
}

bool aObjectManager::destroy(UID uid, bool keepIfItHasChildren)
{
    const auto found = m_objects.find(uid);
    if (found == m_objects.end())
        return true;
    aObject* object = found->second;
    if (keepIfItHasChildren && std::ranges::any_of(object->m_children, [this](UID child) { return exists(child); }))
        return false;

    // Children first, so that wrappers of widgets that end with this one leave no stale entries.
    const std::set<UID> children = object->m_children;
    // The loop runs over a copy because a child, as it ends, erases itself from m_children through
    // forget.
    for (UID child : children)
        destroy(child, false);

    // The widget owns the object or is the object; either way deleting it ends both.
    if (QWidget* widget = object->getWidget(); widget && dynamic_cast<aObject*>(widget) == object)
        delete widget;
    else
        delete object;
    return !exists(uid);
}

// A parent of 0 detaches the child, since no object is registered under 0.
void aObjectManager::setParent(UID child, UID parent)
{
    aObject& childObject = object(child);
    if (const auto previous = m_objects.find(childObject.m_parent); previous != m_objects.end())
        previous->second->m_children.erase(child);
    childObject.m_parent = parent;
    if (const auto found = m_objects.find(parent); found != m_objects.end())
        found->second->m_children.insert(child);
}

void aObjectManager::setUniqueName(UID uid, const std::string& name)
{
    aObject& target = object(uid);
    if (!target.m_uniqueName.empty())
        m_uniqueNames.erase(target.m_uniqueName);
    // The empty name is never a key here, so clearing a name takes it from nobody.
    if (const auto holder = m_uniqueNames.find(name); holder != m_uniqueNames.end())
        if (auto* previous = m_objects[holder->second])
            previous->m_uniqueName.clear();
    target.m_uniqueName = name;
    if (!name.empty())
        m_uniqueNames[name] = uid;
}

UID aObjectManager::findUniqueName(const std::string& name) const
{
    const auto found = m_uniqueNames.find(name);
    return found == m_uniqueNames.end() ? 0 : found->second;
}

void aObjectManager::registerNotifier(UID uid, aNotifier* notifier)
{
    auto& list = m_notifiers[uid];
    if (std::ranges::find(list, notifier) == list.end())
        list.push_back(notifier);
}

void aObjectManager::removeNotifier(UID uid, aNotifier* notifier)
{
    if (const auto found = m_notifiers.find(uid); found != m_notifiers.end())
        std::erase(found->second, notifier);
}

void aObjectManager::removeNotifier(aNotifier* notifier)
{
    for (auto& [uid, list] : m_notifiers)
        std::erase(list, notifier);
}

void aObjectManager::notify(UID sender, std::uint64_t eventType, int info1, int info2)
{
    const auto found = m_notifiers.find(sender);
    if (found == m_notifiers.end())
        return;
    // A copy, because a notifier may register or remove notifiers.
    const std::vector<aNotifier*> notifiers = found->second;
    for (aNotifier* notifier : notifiers) {
        // The live list is looked up again for each notifier: one removed meanwhile may be gone
        // and is skipped, one added waits for the next event, and after the sender's end the list
        // is empty, so the rest hear nothing.
        const auto& current = m_notifiers[sender];
        if (std::ranges::find(current, notifier) != current.end())
            notifier->notify(sender, eventType, info1, info2);
    }
}

// Runs inside aObject's destructor, when the derived parts are gone, so it may use only the base
// members.
void aObjectManager::forget(aObject& object)
{
    const UID uid = object.getUid();
    if (const auto found = m_objects.find(uid); found == m_objects.end() || found->second != &object)
        return;
    if (const auto parent = m_objects.find(object.m_parent); parent != m_objects.end())
        parent->second->m_children.erase(uid);
    if (!object.m_uniqueName.empty())
        if (const auto name = m_uniqueNames.find(object.m_uniqueName);
            name != m_uniqueNames.end() && name->second == uid)
            m_uniqueNames.erase(name);
    m_objects.erase(uid);
    m_notifiers.erase(uid);
    object.m_isRegistered = false;
}

} // namespace wsk
