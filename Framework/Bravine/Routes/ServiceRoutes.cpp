#include "Bravine/Routes/ServiceRoutes.h"

#include "BVSystem/Processes/EndProcess.h"
#include "Bravine/Routes/LaunchPage.h"
#include "Bravine/Service/ServiceLibrary.h"
#include "Bravine/Text/CanonicalJson.h"
#include "Bravine/Text/Characters.h"

#include <algorithm>
#include <utility>

namespace bv::host {
namespace {

Response handleExecute(const ServiceLibrary& library, std::string message, const PeerAddress& sender)
{
    return Response::text(library.performAction(std::move(message), sender));
}

Response handleExecuteOneWayTls(const ServiceLibrary& library, std::string message, const PeerAddress& sender)
{
    return Response::text(library.performActionOneWayTLS(std::move(message), sender));
}

Response handleQueue(const ServiceLibrary& library, std::string message, const PeerAddress& sender)
{
    library.queueAction(message, sender);
    return Response::text(R"({"Status":"Ok","What":"queue action called","ReturnValues":{}})");
}

Response handleShutdown(const ServiceLibrary&, std::string, const PeerAddress&)
{
    endProcess(0);
}

/// Requests between services carry whole files, and the canonical form of a body must stay below 4 GiB.
constexpr uint64_t ServiceBodyBytes = (uint64_t(4) << 30) - 1;

/// What a client without a certificate sends: logins, project lists, log records, session requests.
constexpr uint64_t ClientBodyBytes = 1 << 20;

/// For the launch page, the preflights of browsers and peers that lack the certificate of their route.
constexpr uint64_t OtherBodyBytes = 16 * 1024;

/// A route that takes a JSON body. Only the first segment of the path counts.
struct ActionRoute {
    std::string_view segment;
    bool needsCertificate;
    uint64_t bodyBytes;
    /// Takes the message, so that a large one can go before the reply is complete.
    Response (*handle)(const ServiceLibrary&, std::string message, const PeerAddress& sender);
};

constexpr ActionRoute ActionRoutes[] = {{"execute", true, ServiceBodyBytes, handleExecute},
                                        {"execute-one-way-tls", false, ClientBodyBytes, handleExecuteOneWayTls},
                                        {"queue", true, ServiceBodyBytes, handleQueue},
                                        {"shutdown", true, OtherBodyBytes, handleShutdown}};

const ActionRoute* findActionRoute(const Request& request)
{
    const std::vector<std::string_view> path = request.getPathSegments();
    if (path.empty())
        return nullptr;
    const auto route = std::ranges::find(ActionRoutes, path.front(), &ActionRoute::segment);
    return route != std::end(ActionRoutes) ? &*route : nullptr;
}

Response refuseMethod()
{
    return Response::text("HTTP method not allowed", Status::MethodNotAllowed);
}

bool mayBeJson(const Request& request)
{
    const std::optional<std::string_view> type = request.findHeader("content-type");
    return !type || toLowerCase(trimmed(type->substr(0, type->find(';')))) == "application/json";
}

Response serveAction(const ActionRoute& route, const ServiceLibrary& library, Request& request, const Peer& peer)
{
    if (request.method != "POST")
        return refuseMethod();
    if (route.needsCertificate && !peer.certificate)
        return Response::text("Missing request extension", Status::InternalServerError);
    if (!mayBeJson(request))
        return Response::text("The request's content-type is not supported", Status::UnsupportedMediaType);
    if (request.bodyError)
        return Response::text("Request body read error: " + *request.bodyError, Status::BadRequest);

    std::string message;
    try {
        message = toCanonicalJson(std::move(request.body));
    } catch (const JsonSyntaxError& error) {
        return Response::text("Request body deserialize error: " + std::string(error.what()), Status::BadRequest);
    }

    if (route.needsCertificate && !peer.certificate->isReadable)
        throw std::runtime_error("Got something in the certificate extension but cannot parse it");
    return route.handle(library, std::move(message), peer.address);
}

} // namespace

uint64_t findBodyLimit(const Request& head, const Peer& peer)
{
    const ActionRoute* route = findActionRoute(head);
    if (!route || head.method != "POST")
        return OtherBodyBytes;
    // Enough to be told that the route needs a certificate.
    return route->needsCertificate && !peer.certificate ? OtherBodyBytes : route->bodyBytes;
}

Response routeRequest(const ServiceLibrary& library, Request& request, const Peer& peer)
{
    const std::vector<std::string_view> path = request.getPathSegments();
    if (path.empty())
        return Response::text("Bravine Microservice (" + library.getName() + ")");

    if (const ActionRoute* route = findActionRoute(request))
        return serveAction(*route, library, request, peer);

    if (path.size() == 1 && path.front() == "open")
        return request.method == "GET" ? handleOpen(request) : refuseMethod();
    return {Status::NotFound};
}

} // namespace bv::host
