#include "BVResultDataAccess/Metadata/ProjectToCollectionConverter.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Service/ReturnMessage.h"

#include <stdexcept>

ProjectToCollectionConverter::ProjectToCollectionConverter(const std::string& sessionServiceURL)
{
    using namespace bv;
    JsonDocument request;
    request.add(keys::Action, actions::hub::GetAuthUrl);
    std::string response;
    if (sessionServiceURL.empty() || !msg::send("", sessionServiceURL, MessageType::Execute, request.toJson(), response,
                                                msg::GlobalTimeout, msg::LogRequest | msg::ExitOnFailure))
        throw std::runtime_error("Could not get authorisation service URL from session service.");

    const ReturnMessage reply = ReturnMessage::fromJson(response);
    if (!reply.isOk() || reply.getWhat().empty()) {
        throw std::runtime_error("Could not get authorisation service URL from session service due to error: " +
                                 reply.getWhat());
    }
    m_authorisationURL = reply.getWhat();
}

std::string ProjectToCollectionConverter::nameCorrespondingCollection(const std::string& projectName,
                                                                      const std::string& userName,
                                                                      const std::string& password) const
{
    using namespace bv;
    JsonDocument request;
    request.add(keys::Action, actions::credentials::GetProjectData)
        .add(keys::login::LoggedInUsername, userName)
        .add(keys::login::LoggedInUserPassword, password)
        .add(keys::login::ProjectName, projectName);
    // It carries the password, so it is not logged.
    std::string response;
    msg::send("", m_authorisationURL, MessageType::Execute, request.toJson(), response, msg::GlobalTimeout,
              msg::ExitOnFailure);

    const ReturnMessage reply = ReturnMessage::fromJson(response);
    JsonDocument record;
    if (!reply.isOk() || !record.fromJson(reply.getWhat()))
        throw std::runtime_error("Could not get information about project \"" + projectName + "\".");
    return ProjectInformation(record.getConstObject()).getCollectionName();
}
