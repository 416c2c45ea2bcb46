/*
 * Defines the numbers with which processes report how they ended, grouped in ranges by kind of
 * failure, and declares their translation into text.
 */
#pragma once

#include "BVSystem/Export.h"

#include <string>

namespace bv {

/// The codes with which the system's processes end. A parent process sees them modulo 256.
class BV_SYSTEM_EXPORT AppExitCode {
public:
    // Unscoped with int beneath it, so a code converts to int by itself, as an exit call or a
    // comparison needs. A new code needs a row in the table of toString too.
    enum Code : int {
        // The codes up to 9 are below 256 and reach a parent process unchanged. Larger ones don't:
        // 500 arrives as 500 - 256 = 244.
        Success = 0,
        ResultTrue = 1,
        ResultFalse = 2,
        ResultRetry = 3,
        ResultCancel = 4,
        ResultSkipped = 5,
        ResultPartial = 6,
        ResultPending = 7,
        ResultAlreadyDone = 8,
        ResultNotRequired = 9,

        GeneralFrameworkError = 500,

        GeneralIOError = 1000,
        FileNotFound = 1001,
        InvalidFileFormat = 1002,
        PermissionDenied = 1003,
        OutOfMemory = 1004,
        InvalidPath = 1005,
        SendFailed = 1006,

        GeneralServiceDataError = 1100,
        ServiceUrlMissing = 1101,
        ServiceUrlInvalid = 1102,
        // From here to 1152 the tens digit picks the service and the last digit the problem: 1 for
        // missing, 2 for invalid.
        AuthenticationUrlMissing = 1111,
        AuthenticationUrlInvalid = 1112,
        HubSessionServiceUrlMissing = 1121,
        HubSessionServiceUrlInvalid = 1122,
        SiteSessionServiceUrlMissing = 1131,
        SiteSessionServiceUrlInvalid = 1132,
        HubDirectoryServiceUrlMissing = 1141,
        HubDirectoryServiceUrlInvalid = 1142,
        SiteDirectoryServiceUrlMissing = 1151,
        SiteDirectoryServiceUrlInvalid = 1152,

        GeneralServiceStateError = 1200,
        // Five failed registrations, then five services not running, in the same order of
        // services, so the two codes of one service are 5 apart: 1202 and 1207.
        AuthenticationServiceRegistrationFailed = 1201,
        HubSessionServiceRegistrationFailed = 1202,
        SiteSessionServiceRegistrationFailed = 1203,
        HubDirectoryServiceRegistrationFailed = 1204,
        SiteDirectoryServiceRegistrationFailed = 1205,
        AuthenticationServiceNotRunning = 1206,
        HubSessionServiceNotRunning = 1207,
        SiteSessionServiceNotRunning = 1208,
        HubDirectoryServiceNotRunning = 1209,
        SiteDirectoryServiceNotRunning = 1210,

        GeneralDatabaseError = 1800,
        DatabaseUrlMissing = 1801,
        DatabaseUrlInvalid = 1802,
        DatabaseConnectionFailed = 1803,
        InvalidDatabaseCredentials = 1804,

        GeneralError = 7700,
        UnknownError = 7701,
        EmergencyShutdown = 7702,
        EnvironmentError = 7703,
        ConfigurationBroken = 7704,
        OpenGLError = 7705,
        AssetError = 7706,
        ComponentError = 7707,
        GeneralTimeout = 7708,

        LogInError = 7800,
        FailedToConvertPort = 7801,
        KeepAliveFailed = 7802,
        InitializationTimeout = 7803,
    };

    /// "<Unknown exit code>" for a number that is none of the codes.
    static std::string toString(int exitCode);
};

} // namespace bv
