#include "BVServiceFoundation/Application/ApplicationBase.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"
#include "BVServiceFoundation/Ui/InitialSelectionHelper.h"
#include "BVSystem/Machine/OperatingSystem.h"

namespace bv {

ApplicationBase::ApplicationBase(const std::string& nameAndType)
    : ApplicationBase(nameAndType, nameAndType, std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{}

ApplicationBase::ApplicationBase(std::string name, std::string type, std::unique_ptr<AbstractUiNotifier> uiNotifier,
                                 std::unique_ptr<AbstractModelNotifier> modelNotifier)
    : ServiceBase(std::move(name), std::move(type)), m_uiNotifier(std::move(uiNotifier)),
      m_modelNotifier(std::move(modelNotifier)), m_logNotifier(std::make_unique<FrontendLogNotifier>(this))
{
    connectAction(actions::uiEvent::KeySequenceActivated, this, &ApplicationBase::handleKeySequenceActivated);
    connectAction(actions::uiEvent::SettingsChanged, this, &ApplicationBase::handleSettingsItemChanged);
    connectAction(actions::hub::NewShelfService, this, &ApplicationBase::handleRegisterNewSFS);
    connectAction(actions::GetDebugInfo, this, &ApplicationBase::handleGetDebugInformation);
    connectAction(actions::uiEvent::CreateStaticContextMenu, this, &ApplicationBase::handleCreateStaticContextMenu);
}

ApplicationBase::~ApplicationBase() = default;

std::string ApplicationBase::deploymentPath() const
{
    const std::string root = OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT");
    if (root.empty()) {
        BV_LOG_ERROR("Please specify the environment variable \"BRAVINE_DEV_ROOT\"");
        return {};
    }
    return root + "/Deployment/";
}

std::string ApplicationBase::processAction(const std::string& action, JsonDocument&)
{
    const std::string text = "Unsupported action \"" + action + "\" received";
    BV_LOG_WARNING(text + '.');
    return ReturnMessage::toJson(ReturnMessage::Failed, text);
}

void ApplicationBase::joinSession(const ServiceInitData& data)
{
    setSessionServiceURL(data.getSessionServiceURL());
    setSessionIDPrivate(data.getSessionID());
    setServiceID(data.getServiceID());
    m_projectType = data.getSessionType();
    m_databaseUrl = data.getDatabaseUrl();
    m_userCollection = data.getUserCollection();
    m_logInUserName = data.getUsername();
    m_databaseUserName = data.getDatabaseUsername();
    m_databasePassword = data.getDatabasePassword();

    // This early, because a new generator makes its first caller wait for the next second.
    m_uidGenerator = std::make_unique<UniqueUIDGenerator>(getSessionCount(), getServiceID());

    const std::lock_guard lock(m_mutex);
    m_shelfUrl = data.getSFSUrl();
}

void ApplicationBase::setSessionServiceURL(const std::string& url)
{
    m_sessionService.emplace(serviceNames::SiteSession, serviceNames::SiteSession, url);
}

void ApplicationBase::setSessionIDPrivate(const std::string& sessionID)
{
    m_sessionID = sessionID;
    // A project's name may hold colons, its generated collection name never does.
    if (sessionID.find(':') == std::string::npos) {
        BV_LOG_ERROR("Invalid session id format: \"" + sessionID + '"');
        return;
    }
    m_projectName = getProjectNameOfSession(sessionID);
    m_collectionName = getCollectionOfSession(sessionID);
    LogDispatcher::instance().setProjectName(m_projectName);
    DataBase::instance().setCollectionName(m_collectionName);
}

bool ApplicationBase::initializeDataBaseConnectionPrivate()
{
    return DataBase::instance().initializeConnection(m_databaseUrl);
}

void ApplicationBase::shuttingDownPrivate(bool requestedBySession)
{
    if (requestedBySession)
        shuttingDown();
    else
        preShutdown();
}

std::string ApplicationBase::handleKeySequenceActivated(JsonDocument& request)
{
    if (!m_uiNotifier)
        return "ERROR: No UI connected";
    m_uiNotifier->shortcutActivated(json::getString(request, keys::ui::KeySequence));
    return "OK";
}

void ApplicationBase::handleRegisterNewSFS(JsonDocument& request)
{
    std::string url = json::getString(request, keys::hub::ShelfUrl);
    const std::lock_guard lock(m_mutex);
    m_shelfUrl = std::move(url);
}

ReturnMessage ApplicationBase::handleCreateStaticContextMenu(JsonDocument& request)
{
    const MenuRequestEvent event(json::getObject(request, keys::uiEvent::Event));
    MenuCfg::Entries prefixEntries;
    MenuCfg::Entries suffixEntries;
    if (!fillContextMenu(event.getRequestData(), prefixEntries, suffixEntries))
        return ReturnMessage::False;

    MenuCfg prefix;
    MenuCfg suffix;
    prefix.setEntries(std::move(prefixEntries));
    suffix.setEntries(std::move(suffixEntries));
    return {ReturnMessage::True,
            JsonDocument().add(keys::uiEvent::MenuPrefix, prefix).add(keys::uiEvent::MenuSuffix, suffix)};
}

ReturnMessage ApplicationBase::handleGetDebugInformation()
{
    JsonDocument record;
    record.getWriter().addObject("BasicInformation", [this](json::Writer& writer) { writeBasicInformation(writer); });

    JsonObject custom;
    addDebugInformation(custom, record.GetAllocator());
    if (!custom.ObjectEmpty())
        record.add("CustomInformation", std::move(custom));
    return {ReturnMessage::Ok, record};
}

void ApplicationBase::writeBasicInformation(json::Writer& writer) const
{
    const auto writeService = [](json::Writer& entry, const auto& service) {
        entry.add("Key", service.first).add("Value", service.second);
    };
    writer.add("ServiceInformation", *this)
        .add("UiMessageQueuingEnabled", false)
        .addObjects("ServiceNameMap", m_services.getAllByName(), writeService)
        .add("SessionService", m_sessionService)
        .add("DirectoryService", nullptr)
        .add("AuthorizationUrl", m_authorizationUrl)
        .add("DatabaseUrl", m_databaseUrl)
        .add("SiteID", m_siteID)
        .add("SFS.Url", getSFSUrl())
        .add("SessionID", m_sessionID)
        .add("ProjectName", m_projectName)
        .add("CollectionName", m_collectionName)
        .add("ProjectType", m_projectType)
        .add("Login.UserName", m_logInUserName)
        .add("DataBase.UserName", m_databaseUserName)
        .add("DataBase.Password", "")
        .add("ModalCommands.Count", m_modalCommands.size())
        .add("SelectedEntities", getSelectedEntities())
        .add("UserCollection", m_userCollection);
}

} // namespace bv
