#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

namespace bv {

/// The base of the records by which the client tells a service what the user did in one of its views.
class BV_GUI_EXPORT GuiEvent : public Serializable {
public:
    enum EventFlag : uint64_t {
        NoFlags = 0,
        Forwarded = 0x1,             ///< A service has passed the event on.
        SkipOwnerNotification = 0x2, ///< The owner of the view has seen the event already.
    };
    friend BV_FLAG_OPERATORS(EventFlag)
    using EventFlags = Flags<EventFlag>;

    GuiEvent() = default;
    explicit GuiEvent(EventFlags flags) : m_flags(flags) {}
    explicit GuiEvent(const ConstJsonObject& object) { GuiEvent::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// Marks an event that a service passes on to another.
    virtual void setForwarding() { m_flags.set(Forwarded | SkipOwnerNotification); }

    EventFlags getEventFlags() const { return m_flags; }
    void setEventFlags(EventFlags flags) { m_flags = flags; }
    void setEventFlag(EventFlag flag, bool active = true) { m_flags.set(flag, active); }
    bool isEventFlagSet(EventFlags flags) const { return m_flags.has(flags); }

private:
    friend struct json::FieldTable<GuiEvent>;

    EventFlags m_flags;
};

} // namespace bv
