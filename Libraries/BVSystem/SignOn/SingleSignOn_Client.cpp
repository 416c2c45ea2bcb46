/*
 * Runs the client's side of a sign-on: the server's token comes in as text, the answer goes out as
 * text, and m_state carries the exchange from call to call.
 */
#include "BVSystem/SignOn/SingleSignOn_Client.h"

#include "BVSystem/SignOn/Accounts.h"
#include "BVSystem/Text/WideText.h"

#include <cerrno>
#include <stdexcept>

namespace bv {

using State = SingleSignOn_State;

SingleSignOn_Client::SingleSignOn_Client(const std::wstring& targetName)
    : m_state(State::CredentialsUse::Outbound, targetName)
{
    if (!m_state.stateOK())
        throw std::runtime_error("AcquireCredentialsHandle failed");
}

std::string SingleSignOn_Client::generateToken(const std::string& serverToken)
{
    const std::optional<State::Token> token = m_state.generateToken(State::decode(serverToken));
    // An empty text tells the caller that there is no token to send.
    return token ? State::encode(*token) : "";
}

std::wstring SingleSignOn_Client::getActiveUserName()
{
    // A temporary state without a target serves only to ask for the name.
    std::string name = State(State::CredentialsUse::Outbound, {}).getOwnName();
    if (name.empty())
        name = accounts::getCurrentUser();
    if (name.empty())
        throw std::runtime_error("GetUserNameExW failed: " + std::to_string(ENOENT));
    return WideText::fromUtf8(name);
}

} // namespace bv
