#pragma once

#include "BVGui/Properties/PropertyGridCfg.h"

namespace bv {

class Color;
class Painter2D;
class PropertyBool;
class PropertyColor;
class PropertyDouble;
class PropertyInt;
class PropertyManagerNotifier;
class PropertyPainter2D;
class PropertyPath;
class PropertyReadCallbackNotifier;
class PropertyString;
class PropertyStringList;
class PropertyWriteCallbackNotifierBase;

/// The properties of one object, which others can watch. A property is addressed by the name of its root group and
/// its "/"-separated path below that group.
///
/// Notifiers and callbacks are borrowed. Notifiers follow the manager when it moves and are let go when it ends;
/// callbacks must be removed before either.
class BV_GUI_EXPORT PropertyManager : public Serializable {
public:
    using Groups = std::map<std::string, std::unique_ptr<PropertyGroup>>;

    PropertyManager() = default;
    explicit PropertyManager(const ConstJsonObject& object) { PropertyManager::setFromJsonObject(object); }
    PropertyManager(PropertyManager&& other) noexcept { *this = std::move(other); }
    PropertyManager& operator=(PropertyManager&& other) noexcept;
    ~PropertyManager() override;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Replaces all groups and notifies nobody.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Calls the property's write callback, then every notifier.
    virtual void propertyChanged(const Property* property);

    /// Calls the property's read callback, which may refresh the value.
    virtual void readingProperty(const std::string& group, const std::string& path) const;

    /// When the group has a property of that name, that one is returned and the given one stays the caller's.
    Property* addProperty(const std::string& group, std::unique_ptr<Property>&& property);

    Property* findProperty(const std::string& group, const std::string& path) const;
    const Groups& getData() const { return m_groups; }
    void clear() { m_groups.clear(); }

    /// The typed writes and reads throw std::invalid_argument unless the path leads to a property of their kind.
    PropertyBool* setBool(const std::string& group, const std::string& path, bool value);
    PropertyInt* setInt(const std::string& group, const std::string& path, int value);
    PropertyDouble* setDouble(const std::string& group, const std::string& path, double value);
    PropertyString* setString(const std::string& group, const std::string& path, std::string value);
    PropertyStringList* setStringList(const std::string& group, const std::string& path, std::string current);
    PropertyColor* setColor(const std::string& group, const std::string& path, const Color& value);
    PropertyPath* setPath(const std::string& group, const std::string& path, std::string value);
    PropertyPainter2D* setPainter2D(const std::string& group, const std::string& path,
                                    std::unique_ptr<Painter2D> painter);
    PropertyPainter2D* setPainter2D(const std::string& group, const std::string& path, const Painter2D* painter);

    bool getBool(const std::string& group, const std::string& path) const;
    int getInt(const std::string& group, const std::string& path) const;
    double getDouble(const std::string& group, const std::string& path) const;
    const std::string& getString(const std::string& group, const std::string& path) const;
    const std::string& getPath(const std::string& group, const std::string& path) const;
    const Color& getColor(const std::string& group, const std::string& path) const;
    const Painter2D* getPainter2D(const std::string& group, const std::string& path) const;

    /// Takes over the value of an edited property into its namesake, or stores it if there is none, and notifies.
    void updateProperty(const std::string& group, std::unique_ptr<Property> property);
    void updateProperty(const std::string& group, const Property* property)
    {
        updateProperty(group, property->createCopy());
    }

    /// Notifies nobody.
    void mergeWith(const PropertyManager& other, PropertyBase::MergeFlags flags);

    void notifyAllChanged();

    /// Copies of the groups, in name order.
    PropertyGridCfg createGridConfiguration() const;

    /// A notifier watches one manager at a time, so it leaves any other.
    void addNotifier(PropertyManagerNotifier* notifier);

    /// Returns the notifier if it was registered and still exists, and null otherwise.
    PropertyManagerNotifier* removeNotifier(PropertyManagerNotifier* notifier, bool destroy = false);

    /// There is one callback of each kind per path. Removing one removes whichever holds its path.
    void addReadCallbackNotifier(PropertyReadCallbackNotifier* notifier);
    void removeReadCallbackNotifier(const PropertyReadCallbackNotifier* notifier);
    void addWriteCallbackNotifier(PropertyWriteCallbackNotifierBase* notifier);
    void removeWriteCallbackNotifier(const PropertyWriteCallbackNotifierBase* notifier);

    bool getSilenceNotifications() const { return m_silenced; }
    void setSilenceNotifications(bool silenced) { m_silenced = silenced; }

protected:
    /// Every new property enters through here.
    virtual Property* storeProperty(const std::string& group, std::unique_ptr<Property> property);

    PropertyGroup* findGroup(const std::string& name) const;
    PropertyGroup* findOrCreateGroup(const std::string& name);

private:
    friend struct json::FieldTable<PropertyManager>;

    void assignNotifiersTo(PropertyManager* manager);

    bool m_silenced = false;
    Groups m_groups;
    std::list<PropertyManagerNotifier*> m_notifiers;
    std::map<std::string, PropertyReadCallbackNotifier*> m_readCallbacks;
    std::map<std::string, PropertyWriteCallbackNotifierBase*> m_writeCallbacks;
};

} // namespace bv
