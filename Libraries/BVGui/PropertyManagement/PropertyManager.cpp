/*
 * Keeps properties in named groups and tells watchers when they are read or changed. A typed write
 * finds the property, sets its value and hands it to propertyChanged, which runs the write
 * callback for its path and then the notifiers. A typed read runs the read callback first and
 * looks the property up afterwards. Both kinds of notification stop at m_silenced. Loading,
 * merging and addProperty change the groups without calling propertyChanged themselves. Each
 * notifier points back to its manager, so adding, removing, moving and destroying must keep
 * m_notifiers and that pointer in step.
 */
#include "BVGui/PropertyManagement/PropertyManager.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVGui/PropertyManagement/PropertyCallbackNotifiers.h"
#include "BVGui/PropertyManagement/PropertyManagerNotifier.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace bv {

namespace {

template <typename Kind>
Kind& requireProperty(const PropertyManager& manager, const std::string& group, const std::string& path)
{
    // findProperty yields null for an unknown group, and dynamic_cast gives null both for null and
    // for a property of another kind. One test therefore covers both cases: asking for a
    // PropertyInt where a PropertyBool is held throws just as an unknown group does.
    auto* property = dynamic_cast<Kind*>(manager.findProperty(group, path));
    if (!property)
        throw std::invalid_argument("No " + Kind::propertyTypeString() + " property \"" + group + "/" + path + "\"");
    return *property;
}

// The value is moved into the setter, so that a move-only std::unique_ptr<Painter2D> can take the
// same way as a bool. A failed lookup throws before anything is set or notified.
template <typename Kind, typename Setter, typename Value>
Kind* write(PropertyManager& manager, const std::string& group, const std::string& path, Setter setter, Value value)
{
    Kind& property = requireProperty<Kind>(manager, group, path);
    (property.*setter)(std::move(value));
    // Follows the setter so that watchers see the new value. The old value is not compared, so
    // writing an equal one notifies too.
    manager.propertyChanged(&property);
    return &property;
}

template <typename Kind>
const Kind& read(const PropertyManager& manager, const std::string& group, const std::string& path)
{
    // The callback may refresh the value, so the lookup has to come after it. It also runs for a
    // path that then makes the lookup throw.
    manager.readingProperty(group, path);
    return requireProperty<Kind>(manager, group, path);
}

} // namespace

PropertyManager& PropertyManager::operator=(PropertyManager&& other) noexcept
{
    if (this == &other)
        return *this;
    // The notifiers held so far must lose their pointer before the list is replaced. Otherwise
    // leaveManager would loop without end on them, since removeNotifier clears the pointer only
    // for an entry that it finds.
    assignNotifiersTo(nullptr);
    m_silenced = other.m_silenced;
    m_groups = std::exchange(other.m_groups, {});
    // The other list must end up empty: its manager's destructor clears the pointer of every
    // notifier still listed there, which would cut off those taken over here.
    m_notifiers = std::exchange(other.m_notifiers, {});
    m_readCallbacks = std::exchange(other.m_readCallbacks, {});
    m_writeCallbacks = std::exchange(other.m_writeCallbacks, {});
    assignNotifiersTo(this);
    return *this;
}

PropertyManager::~PropertyManager()
{
    // A notifier that outlives the manager then finds null in leaveManager and does not call into
    // a destroyed object.
    assignNotifiersTo(nullptr);
}

template <>
struct json::FieldTable<PropertyManager> {
    // The groups are held by name: of two with one name, the later is kept.
    static constexpr auto writeGroups = [](Writer& writer, const char* key, const PropertyManager::Groups& groups) {
        writer.addObjects(key, groups, [](Writer& entry, const auto& group) { entry.addMembersOf(*group.second); });
    };
    static constexpr auto readGroups = [](const ConstJsonObject& object, const char* key,
                                          PropertyManager::Groups& groups) {
        // Destroys the properties held so far, so pointers obtained from findProperty before
        // loading must not be used afterwards.
        groups.clear();
        for (const ConstJsonObject& entry : getObjectVector(object, key)) {
            auto group = std::make_unique<PropertyGroup>();
            group->setFromJsonObject(entry);
            // The key is taken from the group after it has been read, so key and group name agree.
            const std::string name = group->getName();
            groups[name] = std::move(group);
        }
    };
    // Only the groups are stored. The silenced state, the notifiers and the callbacks stay as they
    // are when an object is read.
    static constexpr std::tuple fields{CustomField{"Data", &PropertyManager::m_groups, writeGroups, readGroups}};
};

void PropertyManager::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void PropertyManager::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void PropertyManager::propertyChanged(const Property* property)
{
    if (m_silenced)
        return;
    if (const auto callback = m_writeCallbacks.find(property->getPropertyPath()); callback != m_writeCallbacks.end())
        callback->second->call(property);

    // A notifier may remove itself or another one while it is called.
    for (PropertyManagerNotifier* notifier : std::list(m_notifiers)) {
        // Looks in the live list before each call, because a notifier in the copy may have been
        // removed and even deleted by an earlier one. Until it is found, the pointer is only
        // compared.
        if (std::ranges::find(m_notifiers, notifier) != m_notifiers.end())
            notifier->propertyHasChanged(property);
    }
}

void PropertyManager::readingProperty(const std::string& group, const std::string& path) const
{
    if (m_silenced)
        return;
    // Group "View" with path "Axis/Color" looks for the key "View/Axis/Color", so a read callback
    // must report its path with the group in front.
    if (const auto callback = m_readCallbacks.find(group + "/" + path); callback != m_readCallbacks.end())
        callback->second->call(group, path);
}

Property* PropertyManager::addProperty(const std::string& group, std::unique_ptr<Property>&& property)
{
    Property* existing = findProperty(group, property->getPropertyName());
    // The property is moved from only when it is stored; otherwise the caller's pointer stays
    // filled.
    return existing ? existing : storeProperty(group, std::move(property));
}

Property* PropertyManager::findProperty(const std::string& group, const std::string& path) const
{
    const PropertyGroup* root = findGroup(group);
    return root ? root->findPropertyByPath(path) : nullptr;
}

PropertyBool* PropertyManager::setBool(const std::string& group, const std::string& path, bool value)
{
    return write<PropertyBool>(*this, group, path, &PropertyBool::setValue, value);
}

PropertyInt* PropertyManager::setInt(const std::string& group, const std::string& path, int value)
{
    return write<PropertyInt>(*this, group, path, &PropertyInt::setValue, value);
}

PropertyDouble* PropertyManager::setDouble(const std::string& group, const std::string& path, double value)
{
    return write<PropertyDouble>(*this, group, path, &PropertyDouble::setValue, value);
}

PropertyString* PropertyManager::setString(const std::string& group, const std::string& path, std::string value)
{
    return write<PropertyString>(*this, group, path, &PropertyString::setValue, std::move(value));
}

PropertyStringList* PropertyManager::setStringList(const std::string& group, const std::string& path,
                                                   std::string current)
{
    return write<PropertyStringList>(*this, group, path, &PropertyStringList::setCurrent, std::move(current));
}

PropertyColor* PropertyManager::setColor(const std::string& group, const std::string& path, const Color& value)
{
    return write<PropertyColor>(*this, group, path, &PropertyColor::setValue, value);
}

PropertyPath* PropertyManager::setPath(const std::string& group, const std::string& path, std::string value)
{
    return write<PropertyPath>(*this, group, path, &PropertyPath::setPath, std::move(value));
}

PropertyPainter2D* PropertyManager::setPainter2D(const std::string& group, const std::string& path,
                                                 std::unique_ptr<Painter2D> painter)
{
    return write<PropertyPainter2D>(*this, group, path, &PropertyPainter2D::setPainter, std::move(painter));
}

PropertyPainter2D* PropertyManager::setPainter2D(const std::string& group, const std::string& path,
                                                 const Painter2D* painter)
{
    // The caller keeps its painter, as only a copy is handed over. Null is passed on as null. Both
    // results select the overload that takes ownership.
    return setPainter2D(group, path, painter ? painter->createCopy() : nullptr);
}

bool PropertyManager::getBool(const std::string& group, const std::string& path) const
{
    return read<PropertyBool>(*this, group, path).getValue();
}

int PropertyManager::getInt(const std::string& group, const std::string& path) const
{
    return read<PropertyInt>(*this, group, path).getValue();
}

double PropertyManager::getDouble(const std::string& group, const std::string& path) const
{
    return read<PropertyDouble>(*this, group, path).getValue();
}

const std::string& PropertyManager::getString(const std::string& group, const std::string& path) const
{
    return read<PropertyString>(*this, group, path).getValue();
}

const std::string& PropertyManager::getPath(const std::string& group, const std::string& path) const
{
    return read<PropertyPath>(*this, group, path).getPath();
}

const Color& PropertyManager::getColor(const std::string& group, const std::string& path) const
{
    return read<PropertyColor>(*this, group, path).getValue();
}

const Painter2D* PropertyManager::getPainter2D(const std::string& group, const std::string& path) const
{
    return read<PropertyPainter2D>(*this, group, path).getPainter();
}

void PropertyManager::updateProperty(const std::string& group, std::unique_ptr<Property> property)
{
    Property* held = findProperty(group, property->getPropertyName());
    // Merging keeps the held object, so pointers to it remain valid; the given property is
    // destroyed on return.
    if (held)
        held->mergeWith(*property, PropertyBase::MergeValues);
    else
        held = storeProperty(group, std::move(property));
    // Reports the held property, not the argument, which may have been moved from.
    propertyChanged(held);
}

void PropertyManager::mergeWith(const PropertyManager& other, PropertyBase::MergeFlags flags)
{
    for (const auto& [name, group] : other.m_groups) {
        if (PropertyGroup* own = findGroup(name))
            own->mergeWith(*group, flags);
        else if (flags.has(PropertyBase::AddMissing))
            m_groups.emplace(name, group->createCopy());
    }
}

void PropertyManager::notifyAllChanged()
{
    // The pointers are gathered before the first call, so a watcher may add groups or properties
    // without disturbing the walk. It must not destroy any that are still to be reported.
    std::list<Property*> all;
    for (const auto& [name, group] : m_groups)
        all.splice(all.end(), group->getAllProperties());
    for (const Property* property : all)
        propertyChanged(property);
}

PropertyGridCfg PropertyManager::createGridConfiguration() const
{
    PropertyGridCfg grid;
    for (const auto& [name, group] : m_groups)
        grid.addRootGroup(group->createCopy());
    return grid;
}

void PropertyManager::addNotifier(PropertyManagerNotifier* notifier)
{
    // A notifier that is already here stays and gets a further entry, so it is called once per
    // entry for each change.
    if (notifier->m_manager != this)
        notifier->leaveManager();
    notifier->m_manager = this;
    m_notifiers.push_back(notifier);
}

PropertyManagerNotifier* PropertyManager::removeNotifier(PropertyManagerNotifier* notifier, bool destroy)
{
    const auto entry = std::ranges::find(m_notifiers, notifier);
    const bool wasRegistered = entry != m_notifiers.end();
    if (wasRegistered) {
        m_notifiers.erase(entry);
        // The pointer is cleared only with the last entry. After two additions, the first removal
        // leaves one entry and the pointer; the second clears both, which ends the loop in
        // leaveManager.
        if (std::ranges::find(m_notifiers, notifier) == m_notifiers.end())
            notifier->m_manager = nullptr;
    }
    if (destroy) {
        // Deletes the notifier even if it was not registered here. Its destructor calls
        // leaveManager, which comes back into this method for entries that remain.
        delete notifier;
        return nullptr;
    }
    return wasRegistered ? notifier : nullptr;
}

void PropertyManager::addReadCallbackNotifier(PropertyReadCallbackNotifier* notifier)
{
    // Replaces an earlier callback for the same path without deleting it. The path must stay the
    // same until removal, which looks it up again.
    m_readCallbacks[notifier->getPropertyPath()] = notifier;
}

void PropertyManager::removeReadCallbackNotifier(const PropertyReadCallbackNotifier* notifier)
{
    m_readCallbacks.erase(notifier->getPropertyPath());
}

void PropertyManager::addWriteCallbackNotifier(PropertyWriteCallbackNotifierBase* notifier)
{
    m_writeCallbacks[notifier->getPropertyPath()] = notifier;
}

void PropertyManager::removeWriteCallbackNotifier(const PropertyWriteCallbackNotifierBase* notifier)
{
    m_writeCallbacks.erase(notifier->getPropertyPath());
}

Property* PropertyManager::storeProperty(const std::string& group, std::unique_ptr<Property> property)
{
    return findOrCreateGroup(group)->addProperty(std::move(property));
}

PropertyGroup* PropertyManager::findGroup(const std::string& name) const
{
    const auto entry = m_groups.find(name);
    return entry == m_groups.end() ? nullptr : entry->second.get();
}

PropertyGroup* PropertyManager::findOrCreateGroup(const std::string& name)
{
    // A new name first gets a null entry, which is filled at once because other methods
    // dereference every group unchecked.
    std::unique_ptr<PropertyGroup>& group = m_groups[name];
    if (!group)
        group = std::make_unique<PropertyGroup>(name);
    return group.get();
}

// Changes only the pointers in the notifiers; m_notifiers itself is left for the caller to handle.
void PropertyManager::assignNotifiersTo(PropertyManager* manager)
{
    for (PropertyManagerNotifier* notifier : m_notifiers)
        notifier->m_manager = manager;
}

} // namespace bv
