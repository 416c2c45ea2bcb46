#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/SignOn/LogInInfos.h"
#include "BVSystem/SignOn/SecurityStatus.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bv {

/// The credentials, the security context and the last status of one end of a single sign-on exchange.
///
/// The exchange is SPNEGO (RFC 4178) through GSSAPI, with Kerberos as its only mechanism. An object has no lock.
class BV_SYSTEM_EXPORT SingleSignOn_State {
public:
    enum class CredentialsUse { Inbound = 1, Outbound = 2 };
    using Token = std::vector<unsigned char>;

    /// Acquires the user's ticket or the service's keytab. The status tells whether that has worked.
    SingleSignOn_State(CredentialsUse use, const std::wstring& targetName);
    ~SingleSignOn_State();

    /// While this is set, a client step ignores its input. The first successful step clears it.
    void setFirstCall(bool firstCall) { m_firstCall = firstCall; }

    /// One step of the client; empty when it has failed.
    std::optional<Token> generateToken(const Token& input);
    /// One step of the server; false when it has failed.
    bool processToken(const Token& input, Token& output);

    /// These fill their member only after a completed exchange; readUserGroups throws std::runtime_error before it.
    void readUserName(LogInInfos& infos) const;
    void readUserGroups(LogInInfos& infos) const;
    void readPackageInfo(LogInInfos& infos) const;

    /// The principal of the credentials; empty without them.
    std::string getOwnName() const;

    /// Also true before the first step.
    bool stateOK() const { return m_status == SecurityStatus::Ok; }
    bool stateContinueNeeded() const { return m_status == SecurityStatus::ContinueNeeded; }
    std::string getStateString() const { return toString(m_status); }

    /// Base64 (RFC 4648) on one line. Decoding passes over white space and throws std::runtime_error for other text.
    static std::string encode(const Token& bytes);
    static Token decode(const std::string& text);

private:
    struct Handles;

    bool hasSucceeded() const { return stateOK() || stateContinueNeeded(); }

    bool m_firstCall = true;
    SecurityStatus m_status = SecurityStatus::NoCredentials;
    std::string m_targetName;
    std::unique_ptr<Handles> m_handles;
};

} // namespace bv
