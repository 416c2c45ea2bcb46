#include "BVCommunication/Hosting/Exports.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVSystem/Machine/OperatingSystem.h"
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
    return bv::exports::copyText(bv::executeUnlogged(script, request, 120).value_or(""));
}

void deallocateData(char* reply)
{
    bv::exports::release(reply);
}
