/*
 * Obtains a project login with the session's own credentials on construction, hands it out in
 * place of those, and ends it on destruction.
 */
#include "BVScriptHostLink/Confinement/ProjectLogin.h"

#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Logging/Log.h"

#include <stdexcept>

namespace bv::scripthost {

ProjectLogin::ProjectLogin(const DataBaseInfo& session)
    : m_session(session), m_credentialServiceUrl(findCredentialService(session.sessionServiceUrl))
{
    // If this throws, the destructor does not run, so no login is ended.
    const DatabaseLogin login = createProjectLogin(m_credentialServiceUrl, {session.userName, session.userPassword},
                                                   session.projectName, session.collectionName);
    m_userName = login.userName;
    m_password = login.password;
}

ProjectLogin::~ProjectLogin()
{
    // An exception leaving a destructor would terminate the process.
    try {
        endProjectLogin(m_credentialServiceUrl, {m_session.userName, m_session.userPassword}, m_userName);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("The script runner's database login could not be ended: " << error.what());
    }
}

DataBaseInfo ProjectLogin::getDataBaseInfo() const
{
    // Changes a copy, as the destructor still needs the session's own login from m_session.
    DataBaseInfo info = m_session;
    info.userName = m_userName;
    info.userPassword = m_password;
    return info;
}

} // namespace bv::scripthost
