#include "BVCommunication/Sending/HttpsClient.h"

#include "BVCore/Text/EnumTexts.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <filesystem>

namespace bv::intern {
namespace {

/// Covers the handshake. A dead host fails after this, however long the request itself may take.
constexpr long ConnectSeconds = 15;
/// Enough for a thread that talks to every service of a session.
constexpr long KeptConnections = 32;

constexpr char CaVariable[] = "BRAVINE_CA_CERT";

constexpr auto routes = makeEnumTexts<MessageType>({{MessageType::Queue, "queue"},
                                                    {MessageType::Execute, "execute"},
                                                    {MessageType::ExecuteOneWayTls, "execute-one-way-tls"}});

// OpenSSL would clean up at exit, under the threads and static objects that still send. Only its first user can
// forbid that, hence while this library loads.
[[maybe_unused]] const int openSslInitialized = OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);

CURL* createHandle()
{
    static const CURLcode initialized = [] {
        OperatingSystem::ignoreBrokenPipes();
        return curl_global_init(CURL_GLOBAL_DEFAULT);
    }();
    return initialized == CURLE_OK ? curl_easy_init() : nullptr;
}

const curl_slist* getHeaders()
{
    static const curl_slist* const headers = [] {
        curl_slist* list = nullptr;
        // The empty "Expect:" saves a large body the wait for permission.
        for (const char* line :
             {"Accept: application/json", "Content-Type: application/json", "charset: utf-8", "Expect:"})
            list = curl_slist_append(list, line);
        return list;
    }();
    return headers;
}

size_t appendReply(char* bytes, size_t, size_t count, void* response)
{
    try {
        static_cast<std::string*>(response)->append(bytes, count);
        return count;
    } catch (const std::exception&) {
        return 0;
    }
}

/// Receivers arrive in messages. With "/", "#" or "@", one could choose another route or host under our certificate.
bool isHostAndPort(std::string_view receiver)
{
    const auto consistsOf = [](std::string_view text, std::string_view characters) {
        return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
    };
    const size_t colon = receiver.rfind(':');
    if (colon == std::string_view::npos || !consistsOf(receiver.substr(colon + 1), "0123456789"))
        return false;

    const std::string_view host = receiver.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']'))
        return consistsOf(host.substr(1, host.size() - 2), "0123456789abcdefABCDEF:.");
    return consistsOf(host, "0123456789.-_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

std::string findAuthority()
{
    std::error_code ignored;
    if (std::string path = OperatingSystem::getEnvironmentVariableString(CaVariable);
        std::filesystem::exists(path, ignored))
        return path;
    if (std::string path = OperatingSystem::getCurrentExecutableDirectory() + "/Certificates/ca.pem";
        std::filesystem::exists(path, ignored))
        return path;
    return OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT") + "/Deployment/Certificates/ca.pem";
}

std::optional<TransferFailure> useCertificates(CURL* handle, MessageType type)
{
    // Only the installation's authority is trusted, never the system's.
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    if (type == MessageType::ExecuteOneWayTls) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, findAuthority().c_str());
        return std::nullopt;
    }

    const std::pair<CURLoption, const char*> files[] = {{CURLOPT_CAINFO, CaVariable},
                                                        {CURLOPT_SSLCERT, "BRAVINE_SERVER_CERT"},
                                                        {CURLOPT_SSLKEY, "BRAVINE_SERVER_CERT_KEY"}};
    for (const auto& [option, variable] : files) {
        const std::string path = OperatingSystem::getEnvironmentVariableString(variable);
        if (path.empty())
            return TransferFailure{curl_easy_strerror(CURLE_SSL_CERTPROBLEM), std::string(variable) + " is not set"};
        curl_easy_setopt(handle, option, path.c_str());
    }
    return std::nullopt;
}

void useConnectionSettings(CURL* handle, std::chrono::seconds timeLimit)
{
    // libcurl refuses a limit whose milliseconds overflow an int.
    constexpr long LongestLimit = std::numeric_limits<int>::max() / 1000;
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, std::min<long>(timeLimit.count(), LongestLimit));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(handle, CURLOPT_MAXCONNECTS, KeptConnections);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2TLS);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
}

std::optional<TransferFailure> perform(CURL* handle, std::string& response)
{
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
    const size_t formerSize = response.size();
    const CURLcode result = curl_easy_perform(handle);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
    if (result != CURLE_OK) {
        response.resize(formerSize);
        return TransferFailure{curl_easy_strerror(result), detail};
    }

    // Callers would read an empty reply as Ok.
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400 && response.size() == formerSize)
        return TransferFailure{curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR), "HTTP status " + std::to_string(status)};
    return std::nullopt;
}

} // namespace

HttpsClient::HttpsClient() : m_handle(createHandle(), curl_easy_cleanup)
{
    if (!m_handle)
        throw UnsendableRequest("Failed to initialize curl");
}

std::optional<TransferFailure> HttpsClient::post(const std::string& receiver, MessageType type,
                                                 const std::string& message, std::string& response,
                                                 std::chrono::seconds timeLimit)
{
    const std::optional<std::string_view> route = routes.findText(type);
    if (!route)
        throw UnsendableRequest("Unknown message type");
    if (!isHostAndPort(receiver))
        return TransferFailure{curl_easy_strerror(CURLE_URL_MALFORMAT), "The receiver is not of the form host:port"};

    // This forgets the options and keeps the connections, each of which is reused only with the same certificates.
    CURL* const handle = m_handle.get();
    curl_easy_reset(handle);
    if (std::optional<TransferFailure> failure = useCertificates(handle, type))
        return failure;

    useConnectionSettings(handle, timeLimit);
    curl_easy_setopt(handle, CURLOPT_URL, ("https://" + receiver + '/').append(*route).c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, getHeaders());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "bravine/0.1");
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, message.c_str());
    return perform(handle, response);
}

} // namespace bv::intern
