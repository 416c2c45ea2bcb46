/*
 * Serves a welcome page at the root path and the installer under "installer" from a background
 * thread. That thread accepts connections for good, and each admitted one is handled on its own
 * thread, where the first path segment alone picks the answer.
 */
#include "Bravine/Installer/InstallerServer.h"

#include "Bravine/Http/Http1Connection.h"
#include "Bravine/Installer/BuiltIn.h"
#include "Bravine/Installer/FileDownload.h"
#include "Bravine/Network/Listener.h"
#include "Bravine/Network/StreamTransport.h"
#include "Bravine/Network/WorkerThread.h"
#include "Bravine/Text/Console.h"

namespace bv::host {
namespace {

Response route(const Request& request, const std::filesystem::path& installer)
{
    const std::vector<std::string_view> path = request.getPathSegments();
    if (path.empty())
        return Response::html(WelcomePage);
    return path.front() == "installer" ? serveFile(installer, request) : Response{Status::NotFound};
}

[[noreturn]] void serve(Listener& listener, const std::filesystem::path& installer)
{
    listener.serve(
        [&installer](Socket& socket, const std::string&, const Listener::Ticket& ticket) {
            StreamTransport transport(socket);
            // Only downloads are served, and their requests have no body.
            serveHttp1(
                transport,
                [&installer, &ticket](Request& request) {
                    // The request is here, so a download that outlasts the deadline is not cut
                    // off. The connection still counts towards the gate's limits.
                    ticket->endDeadline();
                    return route(request, installer);
                },
                [](const Request&) { return uint64_t(0); });
        },
        "Problem accepting HTTP connection: ");
}

} // namespace

std::filesystem::path findInstaller(const std::filesystem::path& programFolder)
{
    const std::filesystem::path file = "FrontendInstaller/Install_Bravine_Frontend.exe";
    std::error_code ignored;
    // The fallback is not checked here; if it is missing too, each download is answered with
    // NotFound.
    return exists(programFolder / file, ignored) ? programFolder / file : DeveloperRoot / ("Deployment" / file);
}

void startInstallerServer(uint16_t port, const std::filesystem::path& installer)
{
    try {
        // The port is bound before the thread starts, so a failure is caught below. The listener
        // is shared because a std::function must be copyable and a Listener is not.
        startWorkerThread([listener = std::make_shared<Listener>(port), installer] { serve(*listener, installer); });
    } catch (const std::exception& error) {
        printError("The installer is not offered. " + std::string(error.what()));
    }
}

} // namespace bv::host
