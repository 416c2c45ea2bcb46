/*
 * A service library for the tests that plays a hub and its only site session service at one URL.
 * init() stores the URL, and both performAction functions pass the message to perform(), which
 * answers or changes the set of debug services. Later replies from debugInfo() show such changes.
 * Replies are heap copies made by copy() and have to be released through deallocateData().
 */
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Debug/HSSDebugInfo.h"
#include "BVCommunication/Debug/SSSDebugInfo.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Processes/ServiceExports.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace probe {

std::string url;
// Guards debugServices, which requests both read and change.
std::mutex mutex;
std::set<std::string> debugServices{"Modeler"};

std::string debugInfo()
{
    // Hub and site data share one JSON object, because the tool sends the same action to both and
    // here both have the same URL.
    bv::HSSDebugInfo hub;
    hub.setUrl(url);
    hub.addSSS({.id = 3, .url = url, .activeSessions = {}, .initializingSessions = {}});
    bv::SSSDebugInfo site;
    {
        const std::lock_guard lock(mutex);
        for (const std::string& name : debugServices) {
            site.addDebugService(name);
        }
    }
    // In debug mode but under no session type, so the tool must show no row for it.
    site.addDebugService("NotStarted");
    // Mesher appears in both session types and must still give a single row.
    site.addMandatoryService("Development", {"Modeler", "Mesher", "Refused"});
    site.addMandatoryService("Electrostatics", {"Mesher", "Solver"});
    bv::JsonDocument document;
    hub.addToJsonObject(document.getRoot(), document.GetAllocator());
    site.addToJsonObject(document.getRoot(), document.GetAllocator());
    return document.toJson();
}

std::string perform(const std::string& message)
{
    bv::JsonDocument request;
    if (!request.fromJson(message) || !request.IsObject()) {
        return {};
    }
    const std::string action = bv::json::getString(request, "action");
    if (action == "Ping") {
        return "Ping";
    }
    if (action == bv::actions::GetDebugInfo) {
        return debugInfo();
    }
    const bool enable = action == bv::actions::session::EnableServiceDebug;
    if (enable || action == bv::actions::session::DisableServiceDebug) {
        const std::string name = bv::json::getString(request, bv::keys::service::Name);
        // Lets a test see how the tool handles a request that arrives but is turned down.
        if (name == "Refused") {
            return bv::ReturnMessage::toJson(bv::ReturnMessage::Failed, "not one of this site's services");
        }
        const std::lock_guard lock(mutex);
        // The casts give both branches the type void, since insert() and erase() return different
        // types. Repeating a request changes nothing and still succeeds.
        enable ? void(debugServices.insert(name)) : void(debugServices.erase(name));
        return bv::ReturnMessage::toJson(bv::ReturnMessage::Ok);
    }
    return bv::ReturnMessage::toJson(bv::ReturnMessage::Failed, "unknown action");
}

char* copy(const std::string& text)
{
    // The extra character holds the terminating zero, which the copy below includes.
    char* result = new char[text.size() + 1];
    std::memcpy(result, text.c_str(), text.size() + 1);
    return result;
}

} // namespace probe

int init(const char*, const char* serviceUrl, const char*, const char*)
{
    probe::url = serviceUrl;
    return 0;
}

const char* getServiceURL()
{
    return probe::url.c_str();
}

char* performAction(const char* message, const char*)
{
    return probe::copy(probe::perform(message));
}

char* performActionOneWayTLS(const char* message, const char*)
{
    return probe::copy(probe::perform(message));
}

char* queueAction(const char*, const char*)
{
    // An empty reply is allocated as well, so the caller can release it like the others.
    return probe::copy("");
}

void deallocateData(char* reply)
{
    // Must match the new[] in copy().
    delete[] reply;
}
