#pragma once

#include "WidgetShell/Export.h"
#include "WidgetShell/Objects/Types.h"

#include <set>
#include <string>

class QWidget;

namespace wsk {

/// Anything with a UID. An object that the object manager knows leaves it when it is destroyed, by whatever means.
class BV_WIDGET_SHELL_EXPORT aObject {
public:
    aObject(objectType type, UID uid, UID creator = 0);
    virtual ~aObject();

    aObject(const aObject&) = delete;
    aObject& operator=(const aObject&) = delete;

    UID getUid() const { return m_uid; }
    UID getCreator() const { return m_creator; }
    objectType getObjectType() const { return m_type; }

    const std::string& getUniqueName() const { return m_uniqueName; }

    /// The widget that shows the object, if it has one.
    virtual QWidget* getWidget() { return nullptr; }

    const std::set<UID>& getChildUids() const { return m_children; }

private:
    friend class aObjectManager;

    objectType m_type;
    UID m_uid;
    UID m_creator;
    std::string m_uniqueName;
    UID m_parent = 0;
    std::set<UID> m_children;
    bool m_isRegistered = false;
};

} // namespace wsk
