#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVSystem/Processes/ServiceExports.h"

namespace {

std::string ownUrl;

} // namespace

int init(const char* url, const char*, const char*, const char*)
{
    ownUrl = url;
    return 0;
}

const char* getServiceURL()
{
    return ownUrl.c_str();
}

char* performAction(const char* message, const char*)
{
    bv::JsonDocument request;
    request.fromJson(message);
    request.add("ProcessID", bv::OperatingSystem::getCurrentProcessID());
    const std::string script = bv::OperatingSystem::getEnvironmentVariableString("TEST_SCRIPT_URL");
    const std::string reply = bv::executeUnlogged(script, request, 120).value_or("");
    // The way a relay ends when its client leaves.
    if (reply == "End")
        bv::endProcess(0);
    return bv::exports::copyText(reply);
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
