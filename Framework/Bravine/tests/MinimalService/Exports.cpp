/*
 * Keeps a copy of its URL and echoes each message; replies come from strdup, so deallocateData
 * releases them with free.
 */
#include "BVSystem/Processes/ServiceExports.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* url;

} // namespace

int init(const char* serviceUrl, const char*, const char*, const char*)
{
    url = strdup(serviceUrl);
    return 0;
}

const char* getServiceURL()
{
    return url;
}

char* performAction(const char* message, const char*)
{
    return strdup(message);
}

void deallocateData(char* reply)
{
    std::free(reply);
}
