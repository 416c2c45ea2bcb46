#include "BVServiceDebugSwitch/DebugSwitchRequests.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"

void debugswitch::report(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("DebugSwitch", type, text);
    }
}

bool debugswitch::send(const std::string& url, const std::string& action, std::string& reply, const char* key,
                       const std::string& value)
{
    bv::JsonDocument request;
    request.add("action", action);
    if (key) {
        request.add(key, value);
    }
    // The switch waits on the GUI thread, and the services answer these at once: a short limit, not the one that lets
    // a solve finish.
    return bv::msg::send("", url, bv::MessageType::Execute, request.toJson(), reply, bv::msg::NoticeTimeout,
                         bv::msg::LogRequest);
}
