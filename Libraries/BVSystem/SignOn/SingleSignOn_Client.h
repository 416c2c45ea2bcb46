#pragma once

#include "BVSystem/SignOn/SingleSignOn_State.h"

namespace bv {

/// The end of a single sign-on exchange that proves who the user is, with the user's Kerberos ticket.
///
/// Send each token to the server and pass its answer to the next call, while stateContinueNeeded.
class BV_SYSTEM_EXPORT SingleSignOn_Client {
public:
    /// The target is "service@host" or a principal such as "bravine/host@REALM". Without one, BRAVINE_SSO_SERVICE
    /// names it, or else it is the service "bravine" on this machine. Throws std::runtime_error without a ticket.
    explicit SingleSignOn_Client(const std::wstring& targetName = {});

    /// Tokens are base64, and the first call takes none. The result is empty when the step has failed or there is
    /// nothing more to send. Throws std::runtime_error for a token that is not base64.
    std::string generateToken(const std::string& serverToken);

    bool stateOK() const { return m_state.stateOK(); }
    bool stateContinueNeeded() const { return m_state.stateContinueNeeded(); }
    std::string getStateString() const { return m_state.getStateString(); }

    /// The name under which a server would know the user. Without a ticket it is the name of the local account.
    static std::wstring getActiveUserName();

private:
    SingleSignOn_State m_state;
};

} // namespace bv
