/*
 * Sets up OpenSSL once and turns connected sockets into encrypted channels. The constructor loads
 * the certificate, its key and the authorities, and then reads the extensions of these shared
 * certificates before a handshake can start. accept makes a TlsChannel from the shared context and
 * runs its handshake; from then on the channel reads and writes through an SSL object of its own.
 * A failed setup step or a refused client throws with OpenSSL's reason, while a client that
 * vanished during the handshake yields null.
 */
#include "DocumentServer/Network/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace bv::docserver {

namespace {

void check(bool succeeded, const std::string& failure)
{
    if (succeeded)
        return;
    // The oldest queued error names the cause. The rest of the thread's queue is then emptied,
    // because SSL_get_error consults it too and a leftover could make a later result look like a
    // protocol failure.
    const char* reason = ERR_reason_error_string(ERR_get_error());
    ERR_clear_error();
    throw std::runtime_error(reason ? failure + ": " + reason : failure);
}

class TlsChannel : public Channel {
public:
    explicit TlsChannel(SSL_CTX* context) : m_stream(SSL_new(context), SSL_free) {}

    bool shakeHands(int socket)
    {
        m_socket = socket;
        check(m_stream && SSL_set_fd(m_stream.get(), socket) == 1, "Cannot start TLS");
        const int result = SSL_accept(m_stream.get());
        // A connection that was merely lost gives another error than SSL_ERROR_SSL, so it passes
        // this check and the caller gets false.
        check(result == 1 || SSL_get_error(m_stream.get(), result) != SSL_ERROR_SSL, "TLS handshake failed");
        return result == 1;
    }

    bool read(char* buffer, size_t size) override
    {
        // SSL_read_ex may deliver less than was asked for: if 10 of 16 bytes come, the next round
        // asks for 6 and puts them behind the first 10.
        for (size_t count = 0; size > 0; buffer += count, size -= count)
            if (SSL_read_ex(m_stream.get(), buffer, size, &count) != 1)
                return false;
        return true;
    }

    bool write(std::string_view bytes) override
    {
        // Partial writes are not enabled, so on a blocking socket success means that the whole
        // text was written.
        size_t count = 0;
        return SSL_write_ex(m_stream.get(), bytes.data(), bytes.size(), &count) == 1;
    }

    bool presentsServerCertificate() const override
    {
        // The handshake has verified the peer's certificate and its signature with the certificate's key.
        const X509* const own = SSL_CTX_get0_certificate(SSL_get_SSL_CTX(m_stream.get()));
        const X509* const peer = SSL_get0_peer_certificate(m_stream.get());
        return own && peer && X509_cmp(own, peer) == 0;
    }

    bool hasPeerLeft() const override { return hasHungUp(m_socket); }

private:
    // SSL_new takes its own reference to the context, so a channel may outlive the TlsContext that
    // made it.
    std::unique_ptr<SSL, decltype(&SSL_free)> m_stream;
    int m_socket = -1;
};

/// OpenSSL reads a certificate's extensions when it first needs them, and handshakes that do so at the same time race
/// with each other. Reading those of the certificates that all handshakes share, before any of them, leaves nothing to
/// race over. Authorities that OpenSSL finds in a folder only when it needs them are not covered.
void readSharedExtensions(SSL_CTX* context)
{
    // The purpose -1 checks no purpose and just makes OpenSSL read and cache the extensions.
    X509_check_purpose(SSL_CTX_get0_certificate(context), -1, 0);
    STACK_OF(X509)* chain = nullptr;
    SSL_CTX_get0_chain_certs(context, &chain);
    for (int index = 0; index < sk_X509_num(chain); ++index)
        X509_check_purpose(sk_X509_value(chain, index), -1, 0);

    const STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(SSL_CTX_get_cert_store(context));
    for (int index = 0; index < sk_X509_OBJECT_num(objects); ++index)
        if (X509* certificate = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, index)))
            X509_check_purpose(certificate, -1, 0);
}

} // namespace

TlsContext::TlsContext(const TlsSettings& settings) : m_context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free)
{
    SSL_CTX* context = m_context.get();
    check(context, "Cannot start TLS");
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_TICKET | SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(context, 0);
    SSL_CTX_set_read_ahead(context, 1);

    const std::string keyFile = settings.certificateKeyFile.string();
    // OpenSSL's default callback reads the password through this pointer while the key loads. The
    // copy ends with the constructor, so the pointer is reset below.
    std::string password = settings.keyPassword;
    SSL_CTX_set_default_passwd_cb_userdata(context, password.data());
    check(SSL_CTX_use_certificate_chain_file(context, keyFile.c_str()) == 1 &&
              SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) == 1,
          "Cannot use the certificate and key in " + keyFile);
    SSL_CTX_set_default_passwd_cb_userdata(context, nullptr);

    if (!settings.authorityFile.empty())
        check(SSL_CTX_load_verify_file(context, settings.authorityFile.c_str()) == 1,
              "Cannot use the authority in " + settings.authorityFile.string());
    else
        check(SSL_CTX_set_default_verify_paths(context) == 1, "Cannot use the system's authorities");
    readSharedExtensions(context);
    // A certificate that a client does present is verified in both cases; the setting merely
    // tolerates its absence.
    const int demand = settings.allowClientsWithoutCertificate ? 0 : SSL_VERIFY_FAIL_IF_NO_PEER_CERT;
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER | demand, nullptr);
}

std::unique_ptr<Channel> TlsContext::accept(int socket) const
{
    auto channel = std::make_unique<TlsChannel>(m_context.get());
    return channel->shakeHands(socket) ? std::move(channel) : nullptr;
}

} // namespace bv::docserver
