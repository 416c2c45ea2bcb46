#include "BVCore/Logging/Log.h"
#include "BVSystem/Processes/ServiceExports.h"

#include <cstdlib>
#include <cstring>

/// Logs the message as an error and echoes it.
char* performAction(const char* message, const char*)
{
    BV_LOG_ERROR(message);
    return strdup(message);
}

void deallocateData(char* reply)
{
    std::free(reply);
}
