#pragma once

#include "BVModelEntities/Export.h"
#include "BVSystem/Types/Flags.h"

#include <list>
#include <map>
#include <string>

namespace bv {

/// The services that want to be called back when something happens to an entity. Every change of the table calls
/// `callbackDataChanged` once, unless `suppress` is set.
class BV_MODEL_ENTITIES_EXPORT EntityCallbackBase {
public:
    enum Callback : uint64_t {
        /// The user has changed properties.
        Properties = 0x1,
        /// The user has selected the entity.
        Selection = 0x2,
        /// The entity was edited in a view. The first such service also owns the entity's graphics items.
        Editing = 0x4,
        /// The service takes part in handling the entity's content, as the circuit solver does for subcircuits.
        Content = 0x8,
    };
    friend BV_FLAG_OPERATORS(Callback);
    using CallbackFlags = Flags<Callback>;
    using CallbackData = std::map<Callback, std::list<std::string>>;

    static constexpr CallbackFlags defaultCallbacks{Properties, Selection};
    /// What the service that has created an entity usually registers for.
    static constexpr CallbackFlags ownerCallbacks{Properties, Selection, Editing};

    EntityCallbackBase() = default;
    EntityCallbackBase(const EntityCallbackBase&) = default;
    EntityCallbackBase(EntityCallbackBase&&) = default;
    EntityCallbackBase& operator=(const EntityCallbackBase&) = default;
    EntityCallbackBase& operator=(EntityCallbackBase&&) = default;
    virtual ~EntityCallbackBase();

    /// A service that registers twice is listed twice.
    void registerCallback(Callback kind, const std::string& serviceName, bool suppress = false);
    /// Bits that name no kind are ignored.
    void registerCallbacks(CallbackFlags kinds, const std::string& serviceName, bool suppress = false);
    void registerDefaultCallbacks(const std::string& serviceName, bool suppress = false);

    /// In the order of registration.
    std::list<std::string> getServicesForCallback(Callback kind) const;
    CallbackFlags getServiceCallbacks(const std::string& serviceName) const;

    const CallbackData& getCallbackData() const { return m_callbacks; }
    void setCallbackData(CallbackData table, bool suppress = false);
    void setCallbackData(const EntityCallbackBase& other, bool suppress = false);
    void clearCallbacks(bool suppress = false) { setCallbackData(CallbackData(), suppress); }

protected:
    virtual void callbackDataChanged() {}

private:
    CallbackData m_callbacks;
};

} // namespace bv
