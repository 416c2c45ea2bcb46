#include "SiteDirectoryService/Processes/SessionReports.h"

#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "SiteDirectoryService/Processes/ServiceLogText.h"

namespace bv::sitedirectory {

void serviceStartFailed(const ServiceInitData& initData)
{
    if (!reportToSessionService(actions::session::ServiceStartupFailed, initData)) {
        BV_LOG_ERROR("Failed to send service start failed message to session service { \"SssUrl\": \""
                     << initData.getSessionServiceURL() << "\" }");
    }
}

void notifyServiceShutdownCompleted(const Service& service)
{
    const std::optional<std::string> replyText =
        reportToSessionService(actions::session::ServiceShutdownCompleted, service.initData);
    if (!replyText) {
        BV_LOG_ERROR("Failed to send shutdown completed message to session service { " << serviceLogText(service)
                                                                                       << " }");
    } else if (const ReturnMessage reply = ReturnMessage::fromJson(*replyText); !reply.isOk()) {
        BV_LOG_ERROR("Service shutdown completed failed at session service { \"Response\": \""
                     << reply.getWhat() << "\", " << serviceLogText(service) << " }");
    }
}

void notifySessionEmergencyShutdown(const Service& service)
{
    BV_LOG_ERROR("Preparing session emergency shutdown. Reason: Service crashed { " << serviceLogText(service) << " }");
    if (!reportToSessionService(actions::session::ServiceFailure, service.initData)) {
        BV_LOG_ERROR("Failed to send service failure message to session service { \"SssUrl\": \""
                     << service.initData.getSessionServiceURL() << "\" }");
    }
}

} // namespace bv::sitedirectory
