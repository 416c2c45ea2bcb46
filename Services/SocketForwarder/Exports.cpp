/*
 * Gives the relay's host its entry points: one starts the relay, the others hand their calls to
 * the single SocketServer. Starting splits the websocket address, runs the event loop on a thread
 * of its own and waits until that thread reports whether the server listens. It has to come first,
 * because the SocketServer must be created on the thread of the event loop.
 */
#include "BVCommunication/Hosting/Exports.h"

#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Machine/Heap.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Text/NumberText.h"
#include "SocketForwarder/Relay/SocketServer.h"

#include <QCoreApplication>

#include <clocale>
#include <future>

using bv::relay::SocketServer;

namespace {

/// Owns the Qt application and every websocket object. The promise tells whether the server listens.
void mainApplicationThread(const bv::relay::RelayAddresses& addresses, std::promise<bool> started)
{
    // QCoreApplication keeps a reference to this count, so the variable must outlive it.
    int argumentCount = 0;
    QCoreApplication application(argumentCount, nullptr);
    // On Unix the application's constructor takes the locale from the environment, so this must
    // follow it to keep the point as the decimal sign.
    std::setlocale(LC_NUMERIC, "C");

    bool isListening = false;
    bv::catchAll("mainApplicationThread", [&] {
        SocketServer& server = SocketServer::instance();
        server.setAddresses(addresses);
        bv::DebugHelper::serviceSetupCompleted(server.getDebugInformation());
        isListening = server.startServer();
    });
    if (!isListening)
        BV_LOG_ERROR("Server start failed");
    // Set on both paths, and before the event loop blocks this thread, because init waits for it.
    // An exception above leaves the value false.
    started.set_value(isListening);

    if (isListening) {
        BV_LOG_DETAILED("Starting main event loop");
        QCoreApplication::exec();
    }
    BV_LOG_DETAILED("Closing realay service");
}

} // namespace

int init(const char* serviceUrl, const char* websocketAddress, const char*, const char*)
{
    return bv::exports::initialize([&] {
        // A session's client may send requests of many megabytes, which the relay only passes on; it holds a few of
        // them for the whole session otherwise.
        bv::returnLargeBuffersAtOnce();
        bv::ServiceLogNotifier::initialize(bv::serviceNames::Relay);

        const std::string address = websocketAddress;
        const size_t colon = address.find(':');
        // For "host:8080" the colon is at 4, which gives the port 8080. Without a colon, npos + 1
        // wraps to 0 and the whole text is parsed, so "localhost" yields no port.
        const std::optional<uint16_t> port = bv::NumberText::parse<uint16_t>(address.substr(colon + 1));
        if (!port)
            throw bv::InvalidArgumentException("The websocket address \"" + address + "\" has no port");

        std::promise<bool> started;
        std::future<bool> isListening = started.get_future();
        const bv::relay::RelayAddresses addresses{serviceUrl, address.substr(0, colon), *port};
        // The thread gets its own copy of the addresses and the promise itself, so it can run on
        // after init has returned.
        std::thread(mainApplicationThread, addresses, std::move(started)).detach();
        return isListening.get() ? bv::AppExitCode::Success : bv::AppExitCode::GeneralError;
    });
}

const char* getServiceURL()
{
    return SocketServer::instance().getServiceURL().c_str();
}

char* performAction(const char* message, const char* sender)
{
    return bv::exports::reply("SocketServer::performAction",
                              [&] { return SocketServer::instance().performAction(message, sender); });
}

char* queueAction(const char* message, const char* sender)
{
    bv::catchAll("queueAction", [&] { SocketServer::instance().queueAction(message, sender); });
    // There is no reply to release, and the host does not learn of a failure, which ends in
    // catchAll.
    return nullptr;
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
