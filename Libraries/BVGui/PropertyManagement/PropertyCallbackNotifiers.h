#pragma once

#include "BVGui/PropertyManagement/PropertyManager.h"

#include <functional>

namespace bv {

/// Is called just before one property is read, so that it can refresh the value. It registers itself, and must end
/// before its manager. Copies are not registered, but like the original they free the path when they end.
class BV_GUI_EXPORT PropertyReadCallbackNotifier {
public:
    using Callback = std::function<void(const std::string& group, const std::string& path)>;

    /// The path starts with the name of the root group.
    PropertyReadCallbackNotifier(const std::function<PropertyManager*()>& getManager, std::string propertyPath,
                                 Callback callback = {})
        : m_callback(std::move(callback)), m_propertyPath(std::move(propertyPath)), m_manager(getManager())
    {
        m_manager->addReadCallbackNotifier(this);
    }

    PropertyReadCallbackNotifier(const PropertyReadCallbackNotifier&) = default;

    /// Frees the former path, whose entry would otherwise outlive this object.
    PropertyReadCallbackNotifier& operator=(const PropertyReadCallbackNotifier& other)
    {
        if (m_manager != other.m_manager || m_propertyPath != other.m_propertyPath)
            m_manager->removeReadCallbackNotifier(this);
        m_callback = other.m_callback;
        m_propertyPath = other.m_propertyPath;
        m_manager = other.m_manager;
        return *this;
    }

    virtual ~PropertyReadCallbackNotifier() { m_manager->removeReadCallbackNotifier(this); }

    void call(const std::string& group, const std::string& path) const
    {
        if (m_callback)
            m_callback(group, path);
    }

    const std::string& getPropertyPath() const { return m_propertyPath; }

private:
    Callback m_callback;
    std::string m_propertyPath;
    PropertyManager* m_manager;
};

/// Is called after one property has changed. Its owner adds it to the manager and removes it again.
class BV_GUI_EXPORT PropertyWriteCallbackNotifierBase {
public:
    /// The path starts with the name of the root group.
    explicit PropertyWriteCallbackNotifierBase(std::string propertyPath) : m_propertyPath(std::move(propertyPath)) {}
    virtual ~PropertyWriteCallbackNotifierBase() = default;

    virtual void call(const Property* property) = 0;

    const std::string& getPropertyPath() const { return m_propertyPath; }

private:
    std::string m_propertyPath;
};

} // namespace bv
