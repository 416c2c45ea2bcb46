#pragma once

#include <string>

/// The toolkit's GUI thread, which the host's request threads wait for. Qt runs on this thread alone, so nothing
/// may create a Qt object on another thread first.
namespace toolkit {

/// Starts the detached GUI thread once. Its body creates the application and the window and runs the event loop;
/// when that ends, it ends the process with the loop's code.
void startGuiThread(std::string url, std::string startArguments);

/// Blocks until the tools are registered, so that no message arrives before its handler.
void waitUntilReady();

/// The reply to a request: "Ping" to a ping, "" to anything that is no JSON object, else Ok once the message is
/// queued to the window.
std::string handleRequest(const char* message);

/// The reply to a request from a peer without the back end's certificate, who may only ping: log records and data
/// for the window come from the services alone. Nothing reaches the window.
std::string handleRequestWithoutCertificate(const char* message);

} // namespace toolkit
