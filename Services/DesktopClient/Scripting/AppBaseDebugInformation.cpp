#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonWriter.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

namespace {

/// Stands for every secret that is set, whatever its length.
constexpr const char* secretMask = "********";

std::string masked(const std::string& secret)
{
    return secret.empty() ? std::string() : secretMask;
}

template <typename Flags, typename Flag>
bv::JsonValue flagNames(const Flags& flags, std::initializer_list<std::pair<Flag, const char*>> names,
                        bv::JsonAllocator& allocator)
{
    bv::JsonValue list(rapidjson::kArrayType);
    for (const auto& [flag, name] : names)
        if (flags.has(flag))
            list.PushBack(bv::JsonValue(name, allocator), allocator);
    return list;
}

} // namespace

std::string AppBase::getDebugInformation() const
{
    bv::JsonDocument document;
    bv::JsonAllocator& allocator = document.GetAllocator();

    bv::JsonValue login(rapidjson::kObjectType);
    bv::json::Writer(login, allocator)
        .add("HSSUrl", m_loginData.hubSessionService.getAddress().toStdString())
        .add("DatabaseUrl", m_loginData.databaseUrl)
        .add("AuthorizationUrl", m_loginData.authorizationUrl)
        .add("UserName", m_loginData.userName)
        .add("UserPassword", masked(m_loginData.userPassword))
        .add("EncryptedUserPassword", masked(m_loginData.encryptedUserPassword))
        .add("SessionUser", m_loginData.sessionUser)
        .add("SessionPassword", masked(m_loginData.sessionPassword));

    bv::JsonValue window(rapidjson::kObjectType);
    bv::json::Writer(window, allocator)
        .add("ViewShown", m_currentStateInformation.viewShown)
        .add("WindowState", m_currentStateInformation.window)
        .add("ViewState", m_currentStateInformation.view);

    bv::JsonValue locks;
    if (m_session) {
        locks.SetObject();
        m_session->getDebugInformation(locks, allocator);
    }
    bv::JsonValue views(rapidjson::kObjectType);
    bv::GlobalWidgetViewManager::instance().getDebugInformation(views, allocator);
    bv::JsonValue viewer(rapidjson::kObjectType);
    if (m_viewerComponent)
        m_viewerComponent->getDebugInformation(viewer, allocator);

    bv::json::Writer(document, allocator)
        .add("State",
             flagNames(m_state,
                       {std::pair{RestoringSettingsState, "RestoringSettingsState"},
                        std::pair{LoggedInState, "LoggedInState"}, std::pair{ProjectOpenState, "ProjectOpenState"}},
                       allocator))
        .add("ViewHandling", flagNames(m_viewHandling,
                                       {std::pair{SkipEntitySelection, "SkipEntitySelection"},
                                        std::pair{SkipViewHandling, "SkipViewHandling"}},
                                       allocator))
        .add("UIUrl", m_uiUrl)
        .add("SiteID", static_cast<unsigned>(m_siteID))
        .add("RelayUrl", m_relayUrl)
        .add("ProjectName", m_currentProjectInfo.getProjectName())
        .add("ProjectType", m_currentProjectInfo.getProjectType())
        .add("CollectionName", m_currentProjectInfo.getCollectionName())
        .add("UserCollection", m_userCollectionName)
        .add("SessionServiceURL", m_sessionServiceURL)
        .add("AppIsRunning", m_appIsRunning)
        .add("IsInitialized", m_isInitialized)
        .add("IsDebug", m_isDebug)
        .add("IsWelcomeScreenVisible", m_widgetIsWelcome)
        .add("ProjectStateModified", m_projectStateIsModified)
        .add("LoginData", std::move(login))
        .add("WindowState", std::move(window))
        .add("LockManager", std::move(locks))
        .add("WidgetViewManager", std::move(views))
        .add("ViewerComponent", std::move(viewer));
    return document.toJson();
}
