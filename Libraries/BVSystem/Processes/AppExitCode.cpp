/*
 * Turns an exit code into a short English text by searching a constant table of pairs. The table
 * and the Code enumeration are kept in step by hand: a code without a row here still compiles, but
 * is reported as unknown.
 */
#include "BVSystem/Processes/AppExitCode.h"

#include <utility>

namespace bv {

// Takes a plain int, so numbers outside the enumeration are allowed and get the fallback text. It
// expects the full code, not what a parent process sees of it: 1001 gives "File not found", but a
// parent sees 1001 - 3 * 256 = 233, which is in no row.
std::string AppExitCode::toString(int exitCode)
{
    // Built at compile time and shared by all calls. The rows follow the order of the enumeration,
    // which makes a missing one easy to spot; the search itself does not depend on the order,
    // since each code has one row.
    static constexpr std::pair<Code, const char*> Texts[] = {
        {Success, "Success"},
        {ResultTrue, "Result true"},
        {ResultFalse, "Result false"},
        {ResultRetry, "Result retry"},
        {ResultCancel, "Result cancel"},
        {ResultSkipped, "Result skipped"},
        {ResultPartial, "Result partial"},
        {ResultPending, "Result pending"},
        {ResultAlreadyDone, "Result already done"},
        {ResultNotRequired, "Result not required"},
        {GeneralFrameworkError, "General framework error"},
        {GeneralIOError, "General IO error"},
        {FileNotFound, "File not found"},
        {InvalidFileFormat, "Invalid file format"},
        {PermissionDenied, "Permission denied"},
        {OutOfMemory, "Out of memory"},
        {InvalidPath, "Invalid path"},
        {SendFailed, "Send failed"},
        {GeneralServiceDataError, "General service data error"},
        {ServiceUrlMissing, "Service URL is missing"},
        {ServiceUrlInvalid, "Service URL is invalid"},
        {AuthenticationUrlMissing, "Authentication URL is missing"},
        {AuthenticationUrlInvalid, "Authentication URL is invalid"},
        {HubSessionServiceUrlMissing, "Hub Session Service URL is missing"},
        {HubSessionServiceUrlInvalid, "Hub Session Service URL is invalid"},
        {SiteSessionServiceUrlMissing, "Site Session Service URL is missing"},
        {SiteSessionServiceUrlInvalid, "Site Session Service URL is invalid"},
        {HubDirectoryServiceUrlMissing, "Hub Directory Service URL is missing"},
        {HubDirectoryServiceUrlInvalid, "Hub Directory Service URL is invalid"},
        {SiteDirectoryServiceUrlMissing, "Site Directory Service URL is missing"},
        {SiteDirectoryServiceUrlInvalid, "Site Directory Service URL is invalid"},
        {GeneralServiceStateError, "General service state error"},
        {AuthenticationServiceRegistrationFailed, "Authentication Service registration failed"},
        {HubSessionServiceRegistrationFailed, "Hub Session Service registration failed"},
        {SiteSessionServiceRegistrationFailed, "Site Session Service registration failed"},
        {HubDirectoryServiceRegistrationFailed, "Hub Directory Service registration failed"},
        {SiteDirectoryServiceRegistrationFailed, "Site Directory Service registration failed"},
        {AuthenticationServiceNotRunning, "Authentication Service is not running"},
        {HubSessionServiceNotRunning, "Hub Session Service is not running"},
        {SiteSessionServiceNotRunning, "Site Session Service is not running"},
        {HubDirectoryServiceNotRunning, "Hub Directory Service is not running"},
        {SiteDirectoryServiceNotRunning, "Site Directory Service is not running"},
        {GeneralDatabaseError, "General database error"},
        {DatabaseUrlMissing, "Database URL is missing"},
        {DatabaseUrlInvalid, "Database URL is invalid"},
        {DatabaseConnectionFailed, "Database connection failed"},
        {InvalidDatabaseCredentials, "Invalid database credentials"},
        {GeneralError, "General error"},
        {UnknownError, "Unknown error"},
        {EmergencyShutdown, "Emergency shutdown"},
        {EnvironmentError, "Environment error"},
        {ConfigurationBroken, "Configuration is broken"},
        {OpenGLError, "OpenGL error"},
        {AssetError, "Asset error"},
        {ComponentError, "Component error"},
        {GeneralTimeout, "General timeout"},
        {LogInError, "Log in error"},
        {FailedToConvertPort, "Failed to convert port"},
        {KeepAliveFailed, "Keep alive failed"},
        {InitializationTimeout, "Initialization timeout"},
    };
    // A linear search is enough for a table this small. The numbers have wide gaps, such as from 9
    // to 500, so they could not serve as indexes into an array.
    for (const auto& [code, text] : Texts) {
        if (code == exitCode)
            return text;
    }
    // Reached when no row matches, for example with -1, the value that ChildProcess gives when
    // there is no exit code.
    return "<Unknown exit code>";
}

} // namespace bv
