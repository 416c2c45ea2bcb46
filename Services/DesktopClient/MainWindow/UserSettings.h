#pragma once

#include <QObject>
#include <functional>
#include <list>
#include <string>

namespace bv {
class Property;
class PropertyGridCfg;
} // namespace bv

/// The client's bridge to the settings dialog, which lists settings groups by owner ("General", "Viewer" and the
/// services). Every confirmed change goes, item by item, to the handler that the application installs at start-up.
class UserSettings : public QObject {
    Q_OBJECT

public:
    static UserSettings& instance();

    using ChangeHandler = std::function<void(const std::string& owner, const bv::Property* property)>;
    void setChangeHandler(ChangeHandler handler);

    /// Merges into the owner's group.
    void updateSettings(const std::string& owner, const bv::PropertyGridCfg& settings);
    void clear();
    void showDialog();

private:
    UserSettings();
    void slotItemsChanged(const std::string& owner, const std::list<const bv::Property*>& properties);

    ChangeHandler m_changeHandler;
};
