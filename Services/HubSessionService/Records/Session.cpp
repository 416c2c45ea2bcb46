/*
 * Turns a session record into JSON and back through one table of its fields. The ID and user are
 * plain text, while the confirmed mark travels as a list of state flags, which two helpers convert
 * in either direction.
 */
#include "HubSessionService/Records/Session.h"

#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv::hubSession {
namespace {

// An unconfirmed session gives an empty list, not a flag of its own.
std::list<std::string> toStateFlags(bool confirmed)
{
    if (confirmed)
        return {keys::hub::ConfirmedState};
    return {};
}

/// A flag that the hub does not know is reported and dropped.
bool isConfirmedBy(const std::list<std::string>& flags)
{
    // The order and repetition of flags don't matter: one known flag is enough, and an empty list
    // means unconfirmed.
    bool confirmed = false;
    for (const std::string& flag : flags) {
        if (flag == keys::hub::ConfirmedState)
            confirmed = true;
        else
            BV_LOG_AS("bv::hubSession::Session::setFromJsonObject", ERROR_LOG, "Unknown state flag \"" + flag + '"');
    }
    return confirmed;
}

} // namespace
} // namespace bv::hubSession

using bv::hubSession::Session;

// Specialized before the functions below use it, as readFields and writeFields take the fields
// from here.
template <>
struct bv::json::FieldTable<Session> {
    static constexpr std::tuple fields{Field{keys::session::ID, &Session::m_id},
                                       Field{keys::session::User, &Session::m_userName},
                                       ConvertedField{keys::hub::SessionState, &Session::m_isMarkedConfirmed,
                                                      hubSession::toStateFlags, hubSession::isConfirmedBy}};
};

namespace bv::hubSession {

void Session::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Session::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::list<std::string> Session::getStateFlags() const
{
    return toStateFlags(m_isMarkedConfirmed);
}

} // namespace bv::hubSession
