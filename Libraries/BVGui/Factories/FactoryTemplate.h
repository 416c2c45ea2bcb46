#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bv {

/// Creates the members of one family of descriptions, whose base class is T, by their type keys.
///
/// A family derives its factory from this and adds a static `instance`, defined in a source file so that the process
/// has only one. There is no lock: registrars fill the factory while their library loads, and it is only read later.
template <typename T>
class FactoryTemplate {
public:
    using Constructor = std::function<std::unique_ptr<T>()>;

    /// The first constructor of a key stays; a second one is logged and dropped.
    void registerConstructor(const std::string& key, Constructor constructor)
    {
        if (!m_constructors.try_emplace(key, std::move(constructor)).second)
            logError("registerConstructor", "Constructor already registered");
    }

    void deregisterConstructor(const std::string& key) { m_constructors.erase(key); }

    /// Null, with an error in the log, for an unknown key.
    std::unique_ptr<T> createFromKey(const std::string& key) const
    {
        if (const auto found = m_constructors.find(key); found != m_constructors.end())
            return found->second();
        logError("createFromKey", "Constructor \"" + key + "\" not found");
        return nullptr;
    }

    /// Creates the type that the member `keyMember` names and lets it read the object. Null when there is no such type.
    std::unique_ptr<T> createFromJSON(const ConstJsonObject& object, const std::string& keyMember) const
    {
        const std::string key = json::getString(object, keyMember);
        std::unique_ptr<T> created = key.empty() ? nullptr : createFromKey(key);
        if (created)
            created->setFromJsonObject(object);
        return created;
    }

protected:
    /// The family's name, such as "Painter2D", appears in log records.
    explicit FactoryTemplate(std::string_view familyName) : m_familyName(familyName) {}
    ~FactoryTemplate() = default;

private:
    void logError(const std::string& function, const std::string& text) const
    {
        BV_LOG_AS("bv::FactoryTemplate<class bv::" + m_familyName + ">::" + function, ERROR_LOG, text);
    }

    std::string m_familyName;
    std::map<std::string, Constructor> m_constructors;
};

/// Keeps the class T registered with a family's factory for as long as it lives. Meant to be a static object.
template <typename Factory, typename T>
class FactoryRegistrarTemplate {
public:
    explicit FactoryRegistrarTemplate(std::string key) : m_key(std::move(key))
    {
        Factory::instance().registerConstructor(m_key, [] { return std::make_unique<T>(); });
    }

    virtual ~FactoryRegistrarTemplate() { Factory::instance().deregisterConstructor(m_key); }

    FactoryRegistrarTemplate(const FactoryRegistrarTemplate&) = delete;
    FactoryRegistrarTemplate& operator=(const FactoryRegistrarTemplate&) = delete;

    const std::string& getKey() const { return m_key; }

private:
    std::string m_key;
};

} // namespace bv
