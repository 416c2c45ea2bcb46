/*
 * Builds the small JSON requests that services exchange and fills in the members they share. A
 * request starts in makeRequest, gains further members from its caller, and leaves through
 * executeRequest or executeUnlogged, which differ only in the logging flag handed to msg::send. A
 * failed transfer comes back as an empty optional, so callers have to test for it before they read
 * the reply text.
 */
#include "BVCommunication/Hosting/Housekeeping.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVSystem/Machine/SystemInformation.h"

namespace bv {

JsonDocument makeRequest(std::string_view action)
{
    JsonDocument request;
    request.add(keys::Action, action);
    return request;
}

std::optional<std::string> executeRequest(const std::string& receiver, const JsonDocument& request, int timeout)
{
    std::string reply;
    // Success here speaks only for the transfer: a refusal by the receiver can still arrive as
    // ordinary reply text, which the caller has to parse.
    if (!msg::send("", receiver, MessageType::Execute, request.toJson(), reply, timeout, msg::LogRequest))
        return std::nullopt;
    return reply;
}

std::optional<std::string> executeUnlogged(const std::string& receiver, const JsonDocument& request, int timeout)
{
    std::string reply;
    if (!msg::send("", receiver, MessageType::Execute, request.toJson(), reply, timeout))
        return std::nullopt;
    return reply;
}

std::optional<std::string> reportToSessionService(std::string_view action, const ServiceInitData& service)
{
    JsonDocument request = makeRequest(action);
    request.add(keys::service::ID, service.getServiceID()).add(keys::session::ID, service.getSessionID());
    return executeRequest(service.getSessionServiceURL(), request);
}

std::optional<std::string> sendPing(const std::string& receiver, int timeout)
{
    return executeRequest(receiver, makeRequest(actions::Ping), timeout);
}

void addLogFlags(JsonDocument& document, std::string_view key)
{
    // The array is built with the document's own allocator, because its memory has to live as long
    // as the document that takes it in.
    document.add(key, logFlagsToJsonArray(LogDispatcher::instance().getLogFlags(), document.GetAllocator()));
}

void applyLogFlags(const JsonDocument& document, std::string_view key)
{
    LogDispatcher::instance().setLogFlags(logFlagsFromJsonArray(json::getArray(document, key)));
}

void addSystemLoad(JsonDocument& document, SystemInformation& information)
{
    double processor = 0;
    double memory = 0;
    information.getGlobalCPUAndMemoryLoad(processor, memory);
    document.add(keys::service::GlobalCpuLoad, processor).add(keys::service::GlobalMemoryLoad, memory);
    // Reuses both variables, so the machine's figures must already be in the document when this
    // call overwrites them.
    information.getCurrentProcessCPUAndMemoryLoad(processor, memory);
    document.add(keys::service::ProcessCpuLoad, processor).add(keys::service::ProcessMemoryLoad, memory);
}

} // namespace bv
