#include "BVCommunication/Hosting/Exports.h"
#include "BVSystem/Processes/ServiceExports.h"
#include "BVToolkit/Application/GuiThread.h"

#include <iostream>
#include <string>

namespace {

/// Set by init before any request arrives, and kept for the life of the process.
std::string serviceUrl;

char* answer(const char* message)
{
    try {
        return bv::exports::copyText(toolkit::handleRequest(message));
    } catch (const std::exception& error) {
        std::cerr << "Fatal Error: " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "Fatal Error: Unknown error occured" << std::endl;
    }
    return bv::exports::copyText("");
}

} // namespace

int init(const char*, const char* ownUrl, const char*, const char* startArguments)
{
    try {
        serviceUrl = ownUrl ? ownUrl : "";
        toolkit::startGuiThread(serviceUrl, startArguments ? startArguments : "");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "Fatal Error: " << error.what() << std::endl;
        return 2;
    } catch (...) {
        std::cerr << "Fatal Error: Unknown error occured" << std::endl;
        return 1;
    }
}

const char* getServiceURL()
{
    return serviceUrl.c_str();
}

char* performAction(const char* message, const char*)
{
    return answer(message);
}

char* queueAction(const char* message, const char*)
{
    return answer(message);
}

char* performActionOneWayTLS(const char* message, const char*)
{
    try {
        return bv::exports::copyText(toolkit::handleRequestWithoutCertificate(message));
    } catch (...) {
        return bv::exports::copyText("");
    }
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
