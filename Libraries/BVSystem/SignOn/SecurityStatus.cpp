/*
 * Turns a status into text by looking it up in a fixed table, whose entries pair a code with its
 * symbolic name and a short meaning. A code without an entry is given as a number, so the function
 * has a text for any value.
 */
#include "BVSystem/SignOn/SecurityStatus.h"

#include <utility>

namespace bv {

std::string toString(SecurityStatus status)
{
    using enum SecurityStatus;
    // Built at compile time and shared by all calls. Each enumerator of SecurityStatus has one
    // entry here, in the order of its declaration. The compiler does not report a missing entry,
    // so a new enumerator has to be added by hand, or it is shown as a bare number.
    static constexpr std::pair<SecurityStatus, const char*> Texts[] = {
        {Ok, "SEC_E_OK: Operation completed successfully"},
        {ContinueNeeded, "SEC_I_CONTINUE_NEEDED: Token exchange not yet complete"},
        {CompleteNeeded, "SEC_I_COMPLETE_NEEDED: CompleteToken must be called"},
        {CompleteAndContinue, "SEC_I_COMPLETE_AND_CONTINUE: CompleteToken + continue needed"},
        {LocalLogon, "SEC_I_LOCAL_LOGON: Local logon occurred"},
        {ContextExpiredNotice, "SEC_I_CONTEXT_EXPIRED: Security context expired"},
        {IncompleteCredentials, "SEC_I_INCOMPLETE_CREDENTIALS: Credentials incomplete"},
        {Renegotiate, "SEC_I_RENEGOTIATE: Context renegotiation required"},
        {InsufficientMemory, "SEC_E_INSUFFICIENT_MEMORY: Not enough memory"},
        {InvalidHandle, "SEC_E_INVALID_HANDLE: Invalid handle"},
        {UnsupportedFunction, "SEC_E_UNSUPPORTED_FUNCTION: Function not supported"},
        {TargetUnknown, "SEC_E_TARGET_UNKNOWN: Target unknown"},
        {InternalError, "SEC_E_INTERNAL_ERROR: Internal error"},
        {PackageNotFound, "SEC_E_SECPKG_NOT_FOUND: Security package not found"},
        {NotOwner, "SEC_E_NOT_OWNER: Caller is not owner"},
        {CannotInstall, "SEC_E_CANNOT_INSTALL: Package cannot be installed"},
        {InvalidToken, "SEC_E_INVALID_TOKEN: Token is invalid"},
        {CannotPack, "SEC_E_CANNOT_PACK: Cannot pack token"},
        {ProtectionNotSupported, "SEC_E_QOP_NOT_SUPPORTED: Quality of protection not supported"},
        {NoImpersonation, "SEC_E_NO_IMPERSONATION: No impersonation possible"},
        {LogonDenied, "SEC_E_LOGON_DENIED: Logon denied (bad credentials)"},
        {UnknownCredentials, "SEC_E_UNKNOWN_CREDENTIALS: Unknown credentials"},
        {NoCredentials, "SEC_E_NO_CREDENTIALS: No credentials available"},
        {MessageAltered, "SEC_E_MESSAGE_ALTERED: Message has been altered"},
        {OutOfSequence, "SEC_E_OUT_OF_SEQUENCE: Message out of sequence"},
        {NoAuthenticatingAuthority, "SEC_E_NO_AUTHENTICATING_AUTHORITY: No authenticating authority"},
        {BadPackageID, "SEC_E_BAD_PKGID: Bad package ID"},
        {ContextExpired, "SEC_E_CONTEXT_EXPIRED: Context expired"},
        {IncompleteMessage, "SEC_E_INCOMPLETE_MESSAGE: Message is incomplete"},
        {BufferTooSmall, "SEC_E_BUFFER_TOO_SMALL: Buffer too small"},
        {WrongPrincipal, "SEC_E_WRONG_PRINCIPAL: Wrong principal (Kerberos SPN mismatch)"},
        {TimeSkew, "SEC_E_TIME_SKEW: Clock skew too large (Kerberos)"},
        {UntrustedRoot, "SEC_E_UNTRUSTED_ROOT: Certificate chain untrusted root"},
        {IllegalMessage, "SEC_E_ILLEGAL_MESSAGE: Illegal message received"},
        {CertUnknown, "SEC_E_CERT_UNKNOWN: Certificate unknown"},
        {CertExpired, "SEC_E_CERT_EXPIRED: Certificate expired"},
        {EncryptFailure, "SEC_E_ENCRYPT_FAILURE: Encryption failure"},
        {DecryptFailure, "SEC_E_DECRYPT_FAILURE: Decryption failure"},
        {AlgorithmMismatch, "SEC_E_ALGORITHM_MISMATCH: Algorithm mismatch"},
        {MutualAuthFailed, "SEC_E_MUTUAL_AUTH_FAILED: Mutual authentication failed"},
        {ShutdownInProgress, "SEC_E_SHUTDOWN_IN_PROGRESS: Shutdown in progress"},
    };
    // The first match ends the search. Since no code stands in the table twice, the order of the
    // entries has no effect on the result.
    for (const auto& [code, text] : Texts) {
        if (code == status)
            return text;
    }
    // Reached by a value that was cast from a number outside the enumeration. The number is
    // printed as signed decimal, so a code with the top bit set comes out negative: 0x80090399
    // gives -2146892903. Adding 2^32 to such a number leads back to the unsigned code, here
    // 2148074393.
    return "Unresolved error code: " + std::to_string(static_cast<int32_t>(status));
}

} // namespace bv
