#include "DesktopClient/Projects/ProjectManagement.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/UserManagement.h"

#include <limits>
#include <optional>

namespace catalogActions = bv::actions::credentials;
namespace catalogKeys = bv::keys::credentials;

namespace {

std::optional<bv::ProjectInformation> readProjectRecord(const std::string& what)
{
    bv::JsonDocument record;
    record.parse(what);
    if (!record.IsObject())
        return std::nullopt;
    return bv::ProjectInformation(record.getConstObject());
}

std::list<bv::ProjectInformation> readProjectList(const std::string& reply)
{
    bv::JsonDocument document;
    document.parse(reply);
    std::list<bv::ProjectInformation> projects;
    if (!document.IsObject()) {
        BV_LOG_ERROR("The list of projects cannot be read");
        return projects;
    }
    for (const bv::ConstJsonObject& object : bv::json::getObjectList(document, catalogKeys::List))
        projects.emplace_back(object);
    return projects;
}

bv::JsonDocument projectRequest(const char* action, const std::string& projectName)
{
    bv::JsonDocument request;
    request.add("action", std::string(action)).add(bv::keys::login::ProjectName, projectName);
    return request;
}

} // namespace

ProjectManagement::ProjectManagement(const LoginData& login, bool failuresAsErrors)
    : m_login(login), m_failuresAsErrors(failuresAsErrors)
{}

std::string ProjectManagement::sendRequest(const std::string& origin, bv::JsonDocument request)
{
    CredentialClient client(m_login, m_failuresAsErrors);
    std::string reply = client.send(origin, std::move(request));
    m_login.sessionToken = client.getLogin().sessionToken;
    m_refusal = readRefusal(reply);
    return asReturnMessage(reply);
}

bool ProjectManagement::InitializeConnection()
{
    if (m_connected)
        return true;
    try {
        DataStorageAPI::ConnectionAPI::establishConnection(m_login.databaseUrl, m_login.sessionUser,
                                                           m_login.sessionPassword);
        const auto& connection = DataStorageAPI::ConnectionAPI::getInstance();
        m_connected = connection.checkCollectionExists(projectsDatabase, catalogCollection);
        if (!m_connected) {
            connection.createCollection(projectsDatabase, catalogCollection);
            m_connected = connection.checkCollectionExists(projectsDatabase, catalogCollection);
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        m_connected = false;
    }
    return m_connected;
}

bool ProjectManagement::canAccessProject(const std::string& collectionName)
{
    if (collectionName.empty())
        return false;
    try {
        // The count itself says nothing; the server refuses it to a database user without rights.
        DataStorageAPI::ConnectionAPI::getInstance().getCollection(projectsDatabase, collectionName).count();
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return false;
    }
}

bool ProjectManagement::createProject(const std::string& projectName, const std::string& projectType,
                                      const std::string& defaultTemplateName)
{
    // The client takes an empty name for no open project, so a project of that name could never be closed.
    if (projectName.empty())
        return false;
    bv::JsonDocument request = projectRequest(catalogActions::CreateProject, projectName);
    request.add(catalogKeys::ProjectType, projectType);
    const bv::ReturnMessage reply =
        bv::ReturnMessage::fromJson(sendRequest("ProjectManagement::createProject", std::move(request)));
    if (!reply.isOk())
        return false;
    const std::optional<bv::ProjectInformation> record = readProjectRecord(reply.getWhat());
    if (!record || record->getCollectionName().empty())
        return false;
    return storeDefaultTemplate(record->getCollectionName(), defaultTemplateName);
}

bool ProjectManagement::storeDefaultTemplate(const std::string& collectionName, const std::string& templateName)
{
    if (!InitializeConnection())
        return false;
    if (templateName.empty())
        return true;
    try {
        DataStorageAPI::ConnectionAPI::getInstance()
            .getCollection(projectsDatabase, collectionName)
            .insertOne(bv::bson::document("SchemaType", "DefaultTemplate", "TemplateName", templateName));
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
    return true;
}

bool ProjectManagement::deleteProject(const std::string& projectName)
{
    return isReplySuccessful(
        sendRequest("ProjectManagement::deleteProject", projectRequest(catalogActions::RemoveProject, projectName)));
}

bool ProjectManagement::findProjects(const std::string& nameFilter, int limit,
                                     std::list<bv::ProjectInformation>& projects, bool& limitReached)
{
    return sendFindProjects(nullptr, nameFilter, limit, projects, limitReached);
}

bool ProjectManagement::findProjects(const bv::ProjectFilterData& filter, const std::string& nameFilter, int limit,
                                     std::list<bv::ProjectInformation>& projects, bool& limitReached)
{
    return sendFindProjects(&filter, nameFilter, limit, projects, limitReached);
}

bool ProjectManagement::sendFindProjects(const bv::ProjectFilterData* filter, const std::string& nameFilter, int limit,
                                         std::list<bv::ProjectInformation>& projects, bool& limitReached)
{
    projects.clear();
    m_projectInformation.clear();
    if (limit <= 0)
        limit = 1000;
    if (limit == std::numeric_limits<int>::max())
        limit--;

    // One more than asked for shows whether the limit cut the list.
    bv::JsonDocument request;
    request.add("action", std::string(catalogActions::GetAllUserProjects));
    if (filter)
        request.add(catalogKeys::Config, *filter);
    request.add(catalogKeys::ProjectFilter, nameFilter).add(catalogKeys::ProjectLimit, limit + 1);

    projects = readProjectList(sendRequest("ProjectManagement::findProjects", std::move(request)));
    for (const bv::ProjectInformation& project : projects)
        m_projectInformation[project.getProjectName()] = project;
    while (projects.size() > static_cast<size_t>(limit)) {
        limitReached = true;
        projects.pop_back();
    }
    return true;
}

std::string ProjectManagement::getProjectCollection(const std::string& projectName)
{
    const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(sendRequest(
        "ProjectManagement::getProjectCollection", projectRequest(catalogActions::GetProjectData, projectName)));
    if (!reply.isOk())
        return {};
    const std::optional<bv::ProjectInformation> record = readProjectRecord(reply.getWhat());
    return record ? record->getCollectionName() : std::string();
}

std::string ProjectManagement::getProjectType(const std::string& projectName)
{
    const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(
        sendRequest("ProjectManagement::getProjectType", projectRequest(catalogActions::GetProjectData, projectName)));
    if (!reply.isOk()) {
        BV_LOG_ERROR(reply.getWhat());
        return {};
    }
    const std::optional<bv::ProjectInformation> record = readProjectRecord(reply.getWhat());
    return record ? record->getProjectType() : std::string();
}

bv::ProjectFilterData ProjectManagement::getProjectFilterData()
{
    bv::JsonDocument request;
    request.add("action", std::string(catalogActions::GetFilter));
    const bv::ReturnMessage reply =
        bv::ReturnMessage::fromJson(sendRequest("ProjectManagement::getProjectFilterData", std::move(request)));
    bv::ProjectFilterData filter;
    bv::JsonDocument content;
    content.parse(reply.getWhat());
    if (!reply.isOk() || !content.IsObject()) {
        BV_LOG_ERROR("Failed to get project filter data: " << reply.getWhat());
        return filter;
    }
    filter.setFromJsonObject(content.getConstObject());
    return filter;
}

bv::ProjectInformation ProjectManagement::getProjectInformation(const std::string& projectName) const
{
    const auto found = m_projectInformation.find(projectName);
    return found == m_projectInformation.end() ? bv::ProjectInformation() : found->second;
}

bool ProjectManagement::projectExists(const std::string& projectName, bool& isOwner)
{
    isOwner = false;
    const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(
        sendRequest("ProjectManagement::projectExists", projectRequest(catalogActions::GetProjectData, projectName)));
    if (!reply.isOk())
        return false;
    if (const std::optional<bv::ProjectInformation> record = readProjectRecord(reply.getWhat()))
        isOwner = record->getUserName() == m_login.userName;
    return true;
}

void ProjectManagement::notifyProjectOpened(const std::string& projectName)
{
    sendRequest("ProjectManagement::notifyProjectOpened", projectRequest(catalogActions::ProjectOpened, projectName));
}

bool ProjectManagement::readProjectsInfo(std::list<std::string>& projectNames)
{
    m_projectInformation.clear();
    bv::JsonDocument request;
    request.add("action", std::string(catalogActions::GetAllProjectsInfo));
    const std::string reply = CredentialClient(m_login, m_failuresAsErrors)
                                  .sendWithTrailingMembers("ProjectManagement::readProjectsInfo", std::move(request),
                                                           [&projectNames](bv::JsonDocument& document) {
                                                               document.add(catalogKeys::ProjectNames, projectNames);
                                                           });
    bv::JsonDocument document;
    document.parse(reply);
    if (!document.IsObject() || bv::json::exists(document, catalogKeys::Error)) {
        BV_LOG_ERROR("Failed to retreive user projects");
        return false;
    }

    std::list<std::string> found;
    for (const bv::ProjectInformation& project : readProjectList(reply)) {
        found.push_back(project.getProjectName());
        m_projectInformation[project.getProjectName()] = project;
    }
    std::optional<UserManagement> users;
    for (const std::string& name : projectNames) {
        if (m_projectInformation.contains(name))
            continue;
        if (!users) {
            users.emplace(m_login);
            users->checkConnection();
        }
        users->removeRecentProject(name);
    }
    projectNames = std::move(found);
    return true;
}

bool ProjectManagement::renameProject(const std::string& oldName, const std::string& newName)
{
    if (newName.empty())
        return false;
    bv::JsonDocument request = projectRequest(catalogActions::ChangeProjectName, oldName);
    request.add(catalogKeys::NewProjectName, newName);
    return bv::ReturnMessage::fromJson(sendRequest("ProjectManagement::renameProject", std::move(request))).isOk();
}

bool ProjectManagement::updateAdditionalInformation(const bv::Serializable& projectRecord)
{
    bv::JsonDocument request;
    request.add("action", std::string(catalogActions::UpdateAdditionalProjectInfo))
        .add(catalogKeys::Config, projectRecord);
    return bv::ReturnMessage::fromJson(
               sendRequest("ProjectManagement::updateAdditionalInformation", std::move(request)))
        .isOk();
}

void ProjectManagement::flushBatch(std::vector<bv::bson::Document>& batch, const bv::mongo::Collection& collection)
{
    if (batch.empty())
        return;
    collection.insertMany(batch);
    batch.clear();
}
