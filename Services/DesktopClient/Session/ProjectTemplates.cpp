#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

std::list<bv::ProjectTemplateInformation> ExternalServicesComponent::getListOfProjectTemplates()
{
    constexpr const char* origin = "ExternalServicesComponent::getListOfProjectTemplates";
    const LoginData& login = m_owner.getLoginData();
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::hub::GetProjectTemplates)
        .add(bv::keys::login::DatabaseUsername, login.sessionUser)
        .add(bv::keys::login::DatabasePassword, login.sessionPassword);

    std::string response;
    if (!bv::msg::send({}, login.hubSessionService.getAddress().toStdString(), bv::MessageType::ExecuteOneWayTls,
                       request.toJson(), response, bv::msg::GlobalTimeout,
                       bv::msg::LogRequest | bv::msg::ExitOnFailure)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to send \"GetProjectTemplates\" request to the hub session service");
        showError("Error", "Failed to send request to the hub session service");
        return {};
    }
    if (response.starts_with("ERROR: ")) {
        BV_LOG_AS(origin, bv::ERROR_LOG, response);
        showError("Error", "Callback failed due to error response", response);
        return {};
    }
    if (response.starts_with("WARNING: ")) {
        BV_LOG_AS(origin, bv::WARNING_LOG, response);
        showWarning("Warning", "Callback failed due to warning response", response);
        return {};
    }

    std::list<bv::ProjectTemplateInformation> templates;
    bv::JsonDocument reply;
    if (!reply.fromJson(response) || !reply.IsArray())
        return {};
    for (const bv::JsonValue& entry : reply.GetArray())
        if (entry.IsObject())
            templates.emplace_back().setFromJsonObject(entry.GetObject());
    return templates;
}
