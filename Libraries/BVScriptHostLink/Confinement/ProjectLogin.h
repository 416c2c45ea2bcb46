#pragma once

#include "BVScriptHostLink/Export.h"
#include "BVScriptHostLink/Link/LinkOptions.h"

#include <string>

namespace bv::scripthost {

/// The database login that a service hands its script runner: a database user that the credential service makes for
/// the session's project alone (its collections, and the shared databases to read), and that ends with this object.
///
/// A script can read whatever its runner holds, so the session's own login, which reaches every project of its user and
/// may ask the credential service for more, never enters the runner.
class BV_SCRIPT_HOST_LINK_EXPORT ProjectLogin {
public:
    /// Asks the credential service that the session service names, with the session's login in `session`. Throws
    /// std::runtime_error with the reason when there is none.
    explicit ProjectLogin(const DataBaseInfo& session);
    /// Ends the login; a failure is only logged, since the login ends with the session's anyway.
    ~ProjectLogin();

    ProjectLogin(const ProjectLogin&) = delete;
    ProjectLogin& operator=(const ProjectLogin&) = delete;

    /// The session's database information with this login in place of the session's.
    DataBaseInfo getDataBaseInfo() const;

private:
    DataBaseInfo m_session;
    std::string m_credentialServiceUrl;
    std::string m_userName;
    std::string m_password;
};

} // namespace bv::scripthost
