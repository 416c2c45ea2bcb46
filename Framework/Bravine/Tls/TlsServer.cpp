/*
 * Turns each socket from the listener into a TLS session and serves HTTP on it. The handshake
 * comes first; the client's certificate, if it sent one, then travels with every request to the
 * handler and the body limit. The client's first bytes choose between HTTP/2 and HTTP/1.1. They
 * are already consumed by then, so they are handed on to the chosen server. Certificates are
 * looked up anew for each connection, and a failed handshake ends only that connection.
 */
#include "Bravine/Tls/TlsServer.h"

#include "Bravine/Http/Http1Connection.h"
#include "Bravine/Http/Http2Connection.h"
#include "Bravine/Network/Listener.h"
#include "Bravine/Network/StreamTransport.h"
#include "Bravine/Text/Console.h"
#include "Bravine/Tls/TlsConfig.h"

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>

#include <array>
#include <cstdlib>

namespace bv::host {
namespace {

namespace ssl = boost::asio::ssl;
using TlsStream = ssl::stream<Socket&>;

constexpr char AcceptFailure[] = "Problem accepting TLS connection: ";

// Returns a copy, because the environment owns the text behind getenv's pointer. A variable that
// is set but empty passes this check.
std::string requireVariable(const char* name)
{
    const char* const value = std::getenv(name);
    if (!value)
        throw std::runtime_error("The environment variable " + std::string(name) + " is not present");
    return value;
}

// Called inside the try block of shakeHands, so a missing variable or a bad PEM file costs one
// handshake and not the service.
ssl::context getCurrentContext()
{
    const std::string caPath = requireVariable("BRAVINE_CA_CERT");
    const std::string certificatePath = requireVariable("BRAVINE_SERVER_CERT");
    const std::string keyPath = requireVariable("BRAVINE_SERVER_CERT_KEY");
    const std::shared_ptr<SSL_CTX> config = buildTlsConfig(caPath, certificatePath, keyPath);
    // The ssl::context frees its handle when destroyed, and so does the shared pointer. The extra
    // reference gives each of them one to release.
    SSL_CTX_up_ref(config.get());
    return ssl::context(config.get());
}

/// Null after a failure, which is reported.
std::unique_ptr<TlsStream> shakeHands(Socket& socket)
{
    try {
        ssl::context context = getCurrentContext();
        // The stream's SSL object holds its own reference to the configuration, so the stream may
        // outlive this local context.
        auto stream = std::make_unique<TlsStream>(socket, context);
        stream->handshake(TlsStream::server);
        return stream;
    } catch (const std::exception& error) {
        printError(AcceptFailure + std::string(error.what()));
        return nullptr;
    }
}

std::optional<ClientCertificate> findClientCertificate(TlsStream& stream)
{
    const X509* const certificate = SSL_get0_peer_certificate(stream.native_handle());
    if (!certificate)
        return std::nullopt;
    // OpenSSL gives no key when it cannot decode one. Such a peer has a certificate, but
    // serveConnection does not call trust() for it.
    return ClientCertificate{X509_get0_pubkey(certificate) != nullptr};
}

/// Reads until it is clear whether the client opens with HTTP/2's preface.
std::string readOpening(Transport& transport)
{
    std::string opening;
    std::array<char, Http2Preface.size()> buffer;
    // Stops at the first byte that differs: "GET /" ends the loop after one read, while "PRI" is
    // still a prefix and needs more. A read may go past the preface, and the surplus stays in the
    // result.
    while (opening.size() < Http2Preface.size() && Http2Preface.starts_with(opening)) {
        const size_t count = transport.read(buffer);
        if (count == 0)
            break;
        opening.append(buffer.data(), count);
    }
    return opening;
}

/// Sends TLS's closing notice without waiting for the peer's.
void sayGoodbye(TlsStream& stream)
{
    // Marks the peer's notice as already received; otherwise the shutdown below would block until
    // the peer sends it.
    SSL_set_shutdown(stream.native_handle(), SSL_RECEIVED_SHUTDOWN);
    boost::system::error_code ignored;
    stream.shutdown(ignored);
}

void serveConnection(Socket& socket, const PeerAddress& address, const Listener::Ticket& ticket,
                     const PeerRequestHandler& handler, const PeerBodyLimit& bodyLimit)
{
    printLine("Received connection from " + address);
    const std::unique_ptr<TlsStream> stream = shakeHands(socket);
    if (!stream)
        return;

    const Peer peer{address, findClientCertificate(*stream)};
    const bool isTrusted = peer.certificate && peer.certificate->isReadable;
    if (isTrusted)
        ticket->trust();
    // Streams of HTTP/2 may outlive the connection, and so keep the ticket.
    const RequestHandler handleForPeer = [&handler, peer, ticket](Request& request) {
        // The deadline covers the wait for a request and not the handler's work, so it ends before
        // the handler starts.
        ticket->endDeadline();
        return handler(request, peer);
    };
    const BodyLimit bodyLimitForPeer = [&bodyLimit, &peer](const Request& head) { return bodyLimit(head, peer); };

    // A peer without the certificate has the first request's deadline again for each next one.
    const std::function<void()> awaitNext = [&ticket] { ticket->awaitRequest(); };
    StreamTransport transport(*stream);
    // Empty when the client closes without sending anything; then neither protocol is served.
    const std::string opening = readOpening(transport);
    if (opening.starts_with(Http2Preface))
        serveHttp2(transport, handleForPeer, bodyLimitForPeer, opening, isTrusted ? ServiceStreams : ClientStreams,
                   awaitNext);
    else if (!opening.empty())
        serveHttp1(transport, handleForPeer, bodyLimitForPeer, opening, awaitNext);
    sayGoodbye(*stream);
}

} // namespace

void serveMtls(Listener& listener, const PeerRequestHandler& handler, const PeerBodyLimit& bodyLimit)
{
    listener.serve([&](Socket& socket, const PeerAddress& peer,
                       const Listener::Ticket& ticket) { serveConnection(socket, peer, ticket, handler, bodyLimit); },
                   AcceptFailure);
}

} // namespace bv::host
