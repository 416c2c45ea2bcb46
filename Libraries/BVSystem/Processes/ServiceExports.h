#pragma once

// The entry points of a service library, which its Exports.cpp defines and the host calls. All texts are UTF-8, and
// arguments are valid only during the call. A library may leave out the functions of routes that it doesn't serve.

#pragma GCC visibility push(default)
extern "C" {

/// Called once, on the main thread, with the host's four start arguments. Any result but 0 ends the process.
int init(const char* first, const char* second, const char* third, const char* fourth);

/// The "host:port" to serve. The text must live as long as the process.
const char* getServiceURL();

/// These three get a request's JSON and its sender's "address:port", on several threads at once. The reply is never
/// null, and comes back through deallocateData; that of queueAction is not read.
char* performAction(const char* message, const char* sender);
char* performActionOneWayTLS(const char* message, const char* sender);
char* queueAction(const char* message, const char* sender);

void deallocateData(char* reply);
}
#pragma GCC visibility pop
