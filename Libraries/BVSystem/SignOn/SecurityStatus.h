/*
 * Gives sign-on code one type for the outcome of a step, and a function that puts it into words.
 * The values are fixed numbers, so reordering the list changes nothing, but altering a number
 * does.
 */
#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <string>

namespace bv {

/// The outcome of a step of single sign-on, numbered as the Security Support Provider Interface does.
enum class SecurityStatus : uint32_t {
    Ok = 0x00000000,
    // From here to Renegotiate the top bit is clear: these codes are notices or ask for a further
    // step, and are not failures, although they differ from Ok.
    ContinueNeeded = 0x00090312,
    CompleteNeeded = 0x00090313,
    CompleteAndContinue = 0x00090314,
    LocalLogon = 0x00090315,
    ContextExpiredNotice = 0x00090317,
    IncompleteCredentials = 0x00090320,
    Renegotiate = 0x00090321,
    // From here on the top bit is set, which marks a failure.
    InsufficientMemory = 0x80090300,
    InvalidHandle = 0x80090301,
    UnsupportedFunction = 0x80090302,
    TargetUnknown = 0x80090303,
    InternalError = 0x80090304,
    PackageNotFound = 0x80090305,
    NotOwner = 0x80090306,
    CannotInstall = 0x80090307,
    InvalidToken = 0x80090308,
    CannotPack = 0x80090309,
    ProtectionNotSupported = 0x8009030A,
    NoImpersonation = 0x8009030B,
    LogonDenied = 0x8009030C,
    UnknownCredentials = 0x8009030D,
    NoCredentials = 0x8009030E,
    MessageAltered = 0x8009030F,
    OutOfSequence = 0x80090310,
    NoAuthenticatingAuthority = 0x80090311,
    BadPackageID = 0x80090316,
    // Differs from ContextExpiredNotice in the top bit only.
    ContextExpired = 0x80090317,
    IncompleteMessage = 0x80090318,
    BufferTooSmall = 0x80090321,
    WrongPrincipal = 0x80090322,
    TimeSkew = 0x80090324,
    UntrustedRoot = 0x80090325,
    IllegalMessage = 0x80090326,
    CertUnknown = 0x80090327,
    CertExpired = 0x80090328,
    EncryptFailure = 0x80090329,
    DecryptFailure = 0x80090330,
    AlgorithmMismatch = 0x80090331,
    MutualAuthFailed = 0x80090363,
    ShutdownInProgress = 0x8009033F,
};

/// The code's name and meaning, as users and logs see it.
BV_SYSTEM_EXPORT std::string toString(SecurityStatus status);

} // namespace bv
