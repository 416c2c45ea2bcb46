#include "HubSessionService/Records/Session.h"

#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv::hubSession {

void Session::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(keys::session::ID, m_id)
        .add(keys::session::User, m_userName)
        .add(keys::hub::SessionState, getStateFlags());
}

void Session::setFromJsonObject(const ConstJsonObject& object)
{
    m_id = json::getString(object, keys::session::ID);
    m_userName = json::getString(object, keys::session::User);
    m_isMarkedConfirmed = false;
    for (const std::string& flag : json::getStringList(object, keys::hub::SessionState)) {
        if (flag == keys::hub::ConfirmedState)
            m_isMarkedConfirmed = true;
        else
            BV_LOG_ERROR("Unknown state flag \"" + flag + '"');
    }
}

std::list<std::string> Session::getStateFlags() const
{
    if (m_isMarkedConfirmed)
        return {keys::hub::ConfirmedState};
    return {};
}

} // namespace bv::hubSession
