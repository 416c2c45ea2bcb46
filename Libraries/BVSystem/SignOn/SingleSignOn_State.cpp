/*
 * Runs both ends of a SPNEGO exchange over GSSAPI. The constructor acquires credentials and limits
 * them to Kerberos. After that a client repeats generateToken and a server repeats processToken;
 * both carry on the one security context in Handles and leave their outcome, translated by
 * toStatus, in m_status. The read methods draw on the client name, which processToken keeps only
 * when a step completes the exchange. Tokens are raw bytes in these steps, and encode and decode
 * convert them from and to base64.
 */
#include "BVSystem/SignOn/SingleSignOn_State.h"

#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/SignOn/Accounts.h"
#include "BVSystem/Text/WideText.h"

#include <gssapi/gssapi_ext.h>
#include <gssapi/gssapi_krb5.h>

#include <stdexcept>

namespace bv {
namespace {

using Token = SingleSignOn_State::Token;

constexpr const char* ServiceVariable = "BRAVINE_SSO_SERVICE";
// A host-based name without "@host" means the service on this machine.
constexpr const char* DefaultService = "bravine";

/// 1.3.6.1.5.5.2
unsigned char spnegoBytes[] = {0x2B, 0x06, 0x01, 0x05, 0x05, 0x02};
// The descriptor only points at the bytes, so the array must live as long as it does. Its pointer
// is not const, and so neither is the array.
gss_OID_desc spnego{sizeof spnegoBytes, spnegoBytes};

/// Owns an object of the GSSAPI library.
template <typename Value, OM_uint32 (*release)(OM_uint32*, Value*)>
struct Owned {
    Owned() = default;
    // A copy would release the same object twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    void reset()
    {
        OM_uint32 minor = 0;
        // The library also clears the value, so a later reset or the destructor finds nothing left
        // to release.
        release(&minor, &value);
    }

    // Starts as a null handle or an empty buffer, which the release functions accept.
    Value value{};
};

// Fits the library's call, which has a third parameter for a closing token, to the two that Owned
// expects.
OM_uint32 releaseContext(OM_uint32* minor, gss_ctx_id_t* context)
{
    return gss_delete_sec_context(minor, context, GSS_C_NO_BUFFER);
}

using Buffer = Owned<gss_buffer_desc, gss_release_buffer>;
using Name = Owned<gss_name_t, gss_release_name>;

template <typename Bytes>
Bytes copyOf(const Buffer& buffer)
{
    const auto* first = static_cast<const typename Bytes::value_type*>(buffer.value.value);
    return Bytes(first, first + buffer.value.length);
}

// The view owns nothing: the bytes must outlive it, and it must not reach gss_release_buffer. The
// cast is needed because the library's type has no const form for input.
template <typename Bytes>
gss_buffer_desc viewOf(const Bytes& bytes)
{
    return {bytes.size(), const_cast<typename Bytes::value_type*>(bytes.data())};
}

// Gives empty text for a name that is not set, because the buffer then stays empty; readUserName
// and getOwnName count on that.
std::string textOf(const Name& name)
{
    OM_uint32 minor = 0;
    Buffer text;
    gss_display_name(&minor, name.value, &text.value, nullptr);
    return copyOf<std::string>(text);
}

std::string describeReason(OM_uint32 code)
{
    OM_uint32 minor = 0;
    OM_uint32 position = 0;
    Buffer text;
    // A code can have several messages. Position 0 asks for the first, and the rest are not read.
    gss_display_status(&minor, code, GSS_C_MECH_CODE, GSS_C_NO_OID, &position, &text.value);
    return copyOf<std::string>(text);
}

SecurityStatus toStatus(OM_uint32 major, OM_uint32 minor)
{
    using enum SecurityStatus;
    if (major == GSS_S_COMPLETE)
        return Ok;
    if (major == GSS_S_CONTINUE_NEEDED)
        return ContinueNeeded;

    // The general codes are vague, so Kerberos's own reason comes first. SPNEGO renumbers it, but keeps its text.
    constexpr std::pair<const char*, SecurityStatus> Reasons[] = {
        {"not found in Kerberos database", TargetUnknown},
        {"Cannot contact any KDC", NoAuthenticatingAuthority},
        {"Cannot find KDC", NoAuthenticatingAuthority},
        {"Clock skew too great", TimeSkew},
        {"Ticket not yet valid", TimeSkew},
        {"Ticket expired", ContextExpired},
        {"in keytab", WrongPrincipal},
        {"integrity check failed", MessageAltered},
        {"Request is a replay", OutOfSequence},
    };
    const std::string reason = describeReason(minor);
    // The words are searched for, not compared, because a message can hold more around them:
    // "Server not found in Kerberos database" gives TargetUnknown, whatever the major code. The
    // first match wins.
    for (const auto& [words, status] : Reasons) {
        if (reason.find(words) != std::string::npos)
            return status;
    }

    constexpr std::pair<OM_uint32, SecurityStatus> Errors[] = {
        {GSS_S_BAD_MECH, PackageNotFound},
        {GSS_S_BAD_NAME, TargetUnknown},
        {GSS_S_BAD_SIG, MessageAltered},
        {GSS_S_NO_CRED, NoCredentials},
        {GSS_S_NO_CONTEXT, InvalidHandle},
        {GSS_S_DEFECTIVE_TOKEN, InvalidToken},
        {GSS_S_DEFECTIVE_CREDENTIAL, UnknownCredentials},
        {GSS_S_CREDENTIALS_EXPIRED, ContextExpired},
        {GSS_S_CONTEXT_EXPIRED, ContextExpired},
    };
    for (const auto& [error, status] : Errors) {
        // The macro masks out calling errors and supplementary bits, which could otherwise hide a
        // match.
        if (GSS_ROUTINE_ERROR(major) == error)
            return status;
    }
    // A calling error means an argument that the library could not use. What is left, such as
    // GSS_S_FAILURE, counts as a refusal.
    return GSS_CALLING_ERROR(major) ? InvalidToken : LogonDenied;
}

std::string chooseTarget(const std::wstring& targetName)
{
    if (!targetName.empty())
        return WideText::toUtf8(targetName);
    const std::string configured = OperatingSystem::getEnvironmentVariableString(ServiceVariable);
    return configured.empty() ? DefaultService : configured;
}

// A digit's place is its value: 'A' is 0, 'a' 26, '0' 52 and '/' 63. Encoding indexes this text
// and decoding searches it.
constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

struct SingleSignOn_State::Handles {
    Owned<gss_cred_id_t, gss_release_cred> credentials;
    Owned<gss_ctx_id_t, releaseContext> context;
    /// Set only while the server's last step has completed the exchange.
    Name client;
};

SingleSignOn_State::SingleSignOn_State(CredentialsUse use, const std::wstring& targetName)
    : m_targetName(chooseTarget(targetName)), m_handles(std::make_unique<Handles>())
{
    OM_uint32 minor = 0;
    gss_OID_set_desc mechanisms{1, &spnego};
    OM_uint32 major = gss_acquire_cred(&minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, &mechanisms,
                                       use == CredentialsUse::Inbound ? GSS_C_ACCEPT : GSS_C_INITIATE,
                                       &m_handles->credentials.value, nullptr, nullptr);
    if (major == GSS_S_COMPLETE) {
        gss_OID_set_desc kerberosOnly{1, gss_mech_krb5};
        // SPNEGO could otherwise negotiate any other mechanism that is installed.
        major = gss_set_neg_mechs(&minor, m_handles->credentials.value, &kerberosOnly);
    }
    // Any failure becomes NoCredentials here, without the finer reasons of toStatus.
    m_status = major == GSS_S_COMPLETE ? SecurityStatus::Ok : SecurityStatus::NoCredentials;
}

// Defined here because unique_ptr needs the complete Handles to delete it.
SingleSignOn_State::~SingleSignOn_State() = default;

std::optional<Token> SingleSignOn_State::generateToken(const Token& input)
{
    OM_uint32 minor = 0;
    Name target;
    gss_buffer_desc targetText = viewOf(m_targetName);
    // A slash tells the two forms apart: "bravine/host@REALM" is a principal, "bravine@host" a
    // host-based service.
    const bool isPrincipal = m_targetName.find('/') != std::string::npos;
    OM_uint32 major = gss_import_name(
        &minor, &targetText, isPrincipal ? GSS_KRB5_NT_PRINCIPAL_NAME : GSS_C_NT_HOSTBASED_SERVICE, &target.value);

    gss_buffer_desc inputView = viewOf(input);
    Buffer output;
    OM_uint32 granted = 0;
    if (major == GSS_S_COMPLETE) {
        // The context handle is null at first, which makes the library create a context; later
        // calls continue it. If the name could not be imported, this is skipped and that error
        // becomes the status.
        major =
            gss_init_sec_context(&minor, m_handles->credentials.value, &m_handles->context.value, target.value, &spnego,
                                 GSS_C_MUTUAL_FLAG | GSS_C_CONF_FLAG, GSS_C_INDEFINITE, GSS_C_NO_CHANNEL_BINDINGS,
                                 m_firstCall ? GSS_C_NO_BUFFER : &inputView, nullptr, &output.value, &granted, nullptr);
    }

    m_status = toStatus(major, minor);
    // The flags in the request are only wishes. Once the exchange is complete, the granted ones
    // tell whether the server has proved its identity too.
    if (stateOK() && !(granted & GSS_C_MUTUAL_FLAG))
        m_status = SecurityStatus::MutualAuthFailed;
    if (!hasSucceeded())
        return std::nullopt;
    m_firstCall = false;
    // May be empty after success, when the exchange ends without a further token.
    return copyOf<Token>(output);
}

bool SingleSignOn_State::processToken(const Token& input, Token& output)
{
    OM_uint32 minor = 0;
    gss_buffer_desc inputView = viewOf(input);
    Buffer reply;
    OM_uint32 granted = 0;
    // The library overwrites the handle without releasing it, and a failed step must not leave an
    // earlier user behind.
    m_handles->client.reset();
    const OM_uint32 major = gss_accept_sec_context(&minor, &m_handles->context.value, m_handles->credentials.value,
                                                   &inputView, GSS_C_NO_CHANNEL_BINDINGS, &m_handles->client.value,
                                                   nullptr, &reply.value, &granted, nullptr, nullptr);
    output = copyOf<Token>(reply);

    m_status = toStatus(major, minor);
    // A realm can hand out anonymous tickets to anybody.
    if (stateOK() && ((granted & GSS_C_ANON_FLAG) || textOf(m_handles->client).starts_with("WELLKNOWN/ANONYMOUS@")))
        m_status = SecurityStatus::LogonDenied;
    // The library may deliver a name before the exchange is complete, and the check above may have
    // just refused one. The read methods take a set name as proof of the user.
    if (!stateOK())
        m_handles->client.reset();
    // True also while more tokens are needed, so it does not mean that the user is known.
    return hasSucceeded();
}

void SingleSignOn_State::readUserName(LogInInfos& infos) const
{
    infos.userName = textOf(m_handles->client);
}

void SingleSignOn_State::readUserGroups(LogInInfos& infos) const
{
    if (!m_handles->client.value)
        throw std::runtime_error("QuerySecurityContextToken failed");

    OM_uint32 minor = 0;
    Buffer account;
    // Kerberos's mapping rules turn the principal into a local account. A user without one has no
    // groups here, which is no error.
    if (gss_localname(&minor, m_handles->client.value, gss_mech_krb5, &account.value) != GSS_S_COMPLETE)
        return;

    const std::string principal = textOf(m_handles->client);
    // For "user@REALM" rfind gives 4, so the realm starts at 5. Without an "@", npos + 1 is 0 and
    // the whole text is taken.
    const std::string realm = principal.substr(principal.rfind('@') + 1);
    for (const std::string& group : accounts::getGroupsOf(copyOf<std::string>(account)))
        infos.groups.push_back({.name = group,
                                .domain = realm,
                                .sidType = "Group",
                                .mandatory = true,
                                .enabled = true,
                                .enabledByDefault = true});
}

void SingleSignOn_State::readPackageInfo(LogInInfos& infos) const
{
    if (m_handles->client.value)
        infos.packageName = "Kerberos";
}

std::string SingleSignOn_State::getOwnName() const
{
    OM_uint32 minor = 0;
    Name name;
    // Without this check the library would take a null handle as a request for the default
    // credentials.
    if (m_handles->credentials.value)
        gss_inquire_cred(&minor, m_handles->credentials.value, &name.value, nullptr, nullptr, nullptr);
    return textOf(name);
}

std::string SingleSignOn_State::encode(const Token& bytes)
{
    std::string text;
    uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char byte : bytes) {
        // Old bits may run out at the top, since at most 12 are pending. The byte 0x4D gives 77 >>
        // 2 = 19, 'T', and leaves 2 bits; below, 77 << 4 & 63 = 16 gives 'Q', and padding makes it
        // "TQ==".
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            text += Base64Digits[bits >> (bitCount - 6) & 63];
    }
    if (bitCount > 0)
        text += Base64Digits[bits << (6 - bitCount) & 63];
    // The outer remainder turns 4 into 0 when the length is already a multiple of four.
    return text.append((4 - text.size() % 4) % 4, '=');
}

Token SingleSignOn_State::decode(const std::string& text)
{
    Token bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    // Padding is cut off at the end and is optional; an "=" further in is not a digit and throws.
    // For blank text npos + 1 is 0, which leaves nothing to read.
    for (const char character : std::string_view(text).substr(0, text.find_last_not_of("= \t\r\n") + 1)) {
        if (std::string_view(" \t\r\n").find(character) != std::string_view::npos)
            continue;
        const size_t digit = Base64Digits.find(character);
        if (digit == std::string_view::npos)
            throw std::runtime_error("CryptStringToBinaryA size query failed");
        bits = bits << 6 | static_cast<uint32_t>(digit);
        if (bitCount += 6; bitCount >= 8) {
            bitCount -= 8;
            // The cast drops the higher bits, which belong to bytes already stored.
            bytes.push_back(static_cast<unsigned char>(bits >> bitCount));
        }
    }
    // Six bits left over mean a lone last digit, too little for a byte. Two or four are the filler
    // of a shorter last group and are ignored.
    if (bitCount == 6)
        throw std::runtime_error("CryptStringToBinaryA decoding failed");
    return bytes;
}

} // namespace bv
