/*
 * Lets a server work with base64 text while SingleSignOn_State runs the exchange on raw tokens.
 */
#include "BVSystem/SignOn/SingleSignOn_Server.h"

#include <stdexcept>

namespace bv {

using State = SingleSignOn_State;

SingleSignOn_Server::SingleSignOn_Server(const std::wstring& targetName)
    : m_state(State::CredentialsUse::Inbound, targetName)
{
    if (!m_state.stateOK())
        throw std::runtime_error("AcquireCredentialsHandle inbound failed");
}

std::string SingleSignOn_Server::processToken(const std::string& clientToken)
{
    State::Token reply;
    // Malformed text throws before the exchange moves on.
    return m_state.processToken(State::decode(clientToken), reply) ? State::encode(reply) : "";
}

LogInInfos SingleSignOn_Server::processLoggedInUserInfo() const
{
    LogInInfos infos;
    m_state.readUserName(infos);
    // This call throws when no user is known, and so guards the whole result.
    m_state.readUserGroups(infos);
    m_state.readPackageInfo(infos);
    return infos;
}

} // namespace bv
