#pragma once

#include "BVSystem/SignOn/SingleSignOn_State.h"

namespace bv {

/// The end of a single sign-on exchange that learns who the user is. One object serves one exchange.
class BV_SYSTEM_EXPORT SingleSignOn_Server {
public:
    /// Accepts tickets for every service in the keytab (KRB5_KTNAME), whatever the target's name.
    /// Throws std::runtime_error without a keytab.
    explicit SingleSignOn_Server(const std::wstring& targetName = {});

    /// Tokens are base64. The result is empty when the step has failed; the user is known once stateOK follows a
    /// step. Throws std::runtime_error for a token that is not base64.
    std::string processToken(const std::string& clientToken);

    /// Throws std::runtime_error unless the exchange is complete.
    LogInInfos processLoggedInUserInfo() const;

    bool stateOK() const { return m_state.stateOK(); }
    bool stateContinueNeeded() const { return m_state.stateContinueNeeded(); }
    std::string getStateString() const { return m_state.getStateString(); }

private:
    SingleSignOn_State m_state;
};

} // namespace bv
