/*
 * Carries the shell's calls to the one ExternalServicesComponent that the session owns, and to its
 * lock and controls managers. Most methods only forward, on the thread of the caller; the relayed
 * requests and the model service message go through onMainThread, so workers may send them. The
 * larger work is in openProject, which checks, waits, asks the credential service and only then
 * replaces the open project. It shares awaitRelease, which asks the hub repeatedly about a
 * project, with projectIsOpened and waitUntilReleased.
 */
#include "DesktopClient/Session/ClientSession.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Service/ReturnMessage.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Accounts/Credentials.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>

namespace {

using namespace std::chrono_literals;

/// As long as the hub waits for a closing session before it refuses to open its project.
constexpr auto c_closingLimit = 60s;
/// A session that the hub was not told is closing may be ending all the same; the site reports its end a moment later.
constexpr auto c_releaseLimit = 15s;
/// The hub sends clients no notice, so it is asked again.
constexpr auto c_askAgain = 200ms;

/// While it lives, the status bar shows a busy bar with the text, and the cursor waits.
class WaitingNotice {
public:
    // The notice keeps a reference to the application, which must outlive it.
    WaitingNotice(AppBase& application, const std::string& text) : m_application(application)
    {
        m_application.slotSetProgressBarVisibility(QString::fromStdString(text), true, true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitingNotice()
    {
        // Qt keeps override cursors on a stack, so the one pushed in the constructor needs exactly
        // one restore. Doing it in the destructor covers each way out of the scope, an exception
        // included.
        QApplication::restoreOverrideCursor();
        m_application.slotSetProgressBarVisibility({}, false, false);
    }

    // A copy would restore the cursor a second time and hide the bar while the first notice is
    // still alive.
    WaitingNotice(const WaitingNotice&) = delete;
    WaitingNotice& operator=(const WaitingNotice&) = delete;

private:
    AppBase& m_application;
};

/// The window stays painted, and takes no input meanwhile.
void pause(std::chrono::milliseconds period)
{
    // A local event loop runs until the timer ends it. Painting, other timers and queued calls
    // from workers are still handled, so other code of the client can run inside this call. User
    // input is held back rather than dropped, and is delivered once a loop accepts it again.
    QEventLoop loop;
    QTimer::singleShot(period, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// The component is created here, so it belongs to the thread that builds the session. onMainThread
// compares against that thread, which is why the session has to be made on the main thread.
ClientSession::ClientSession(AppBase& application)
    : m_application(application), m_component(std::make_unique<ExternalServicesComponent>(application))
{}

// Defined here because the unique_ptr needs the complete component type to delete it, and the
// header only declares that type.
ClientSession::~ClientSession() = default;

std::unique_ptr<SessionInterface> ClientSession::create(AppBase& application)
{
    return std::make_unique<ClientSession>(application);
}

// Runs the call directly when already on the component's thread. This test is needed: a blocking
// queued call from a thread to itself would wait for ever.
template <typename Call>
bool ClientSession::onMainThread(Call call)
{
    // The relay belongs to the main thread: a worker hands its request over and waits for the outcome.
    if (QThread::currentThread() == m_component->thread())
        return call();
    // Stays false if the call cannot be handed over.
    bool result = false;
    // The lambda may refer to locals of the worker, since the worker stands still until it has
    // run. The main thread must get back to its event loop for that, so it must not itself be
    // waiting for this worker, or both would hang.
    QMetaObject::invokeMethod(
        m_component.get(), [&] { result = call(); }, Qt::BlockingQueuedConnection);
    return result;
}

void ClientSession::lock(const bv::BasicServiceInformation& owner, bv::LockTypes types)
{
    m_component->getLockManager().lock(owner, types);
}

void ClientSession::unlock(const bv::BasicServiceInformation& owner, bv::LockTypes types)
{
    m_component->getLockManager().unlock(owner, types);
}

void ClientSession::registerLockable(const bv::BasicServiceInformation&, QWidget* widget, bv::LockTypes types)
{
    // All is added to the types of the caller here, in the other overloads and in controlCreated,
    // so callers need not pass it. The owner is not used: these objects are registered without
    // one.
    m_component->getLockManager().registerWidget(widget, types | bv::LockType::All);
}

void ClientSession::registerLockable(const bv::BasicServiceInformation&, bv::GraphicsView* graphics,
                                     bv::LockTypes types)
{
    m_component->getLockManager().registerGraphics(graphics, types | bv::LockType::All);
}

void ClientSession::registerLockable(const bv::BasicServiceInformation&, bv::TextEditor* text, bv::LockTypes types)
{
    m_component->getLockManager().registerText(text, types | bv::LockType::All);
}

void ClientSession::registerLockable(const bv::BasicServiceInformation&, wsk::aTreeWidget* tree, bv::LockTypes types)
{
    m_component->getLockManager().registerTree(tree, types | bv::LockType::All);
}

void ClientSession::registerLockable(const bv::BasicServiceInformation&, bv::PropertyGrid* grid, bv::LockTypes types)
{
    m_component->getLockManager().registerPropertyGrid(grid, types | bv::LockType::All);
}

void ClientSession::registerLockable(const bv::BasicServiceInformation&, bv::WidgetView* view, bv::LockTypes types)
{
    m_component->getLockManager().registerView(view, types | bv::LockType::All);
}

void ClientSession::removeLockable(const QWidget* widget)
{
    m_component->getLockManager().removeSpecial(widget);
}

void ClientSession::removeLockable(const bv::WidgetView* view)
{
    m_component->getLockManager().removeSpecial(view);
}

void ClientSession::controlCreated(const bv::BasicServiceInformation& owner, bv::UID control, bv::LockTypes types)
{
    // Unlike registerLockable, this passes the owner on, together with the UID of the control.
    m_component->getLockManager().uiElementCreated(owner, control, types | bv::LockType::All);
}

void ClientSession::activateVersion(const std::string& version)
{
    m_component->activateVersion(version);
}

void ClientSession::versionSelected(const std::string& version)
{
    m_component->versionSelected(version);
}

void ClientSession::versionDeselected()
{
    m_component->versionDeselected();
}

// The order protects the project that is already open. Each check that can fail up to the answer
// of the credential service comes before closeProject, so a refusal, a cancelled save or an
// unreachable service leaves the old project open. After that point there is no way back: if the
// component then fails to open the new one, the old one is already closed.
void ClientSession::openProject(const std::string& projectName, const std::string& version)
{
    constexpr char title[] = "Open Project";
    if (projectName.empty()) {
        m_application.slotShowErrorPrompt(title, "A project needs a name.", {});
        return;
    }
    // The open project stays as it is; it is neither saved nor opened again.
    if (projectName == m_application.getCurrentProjectInfo().getProjectName()) {
        m_application.slotShowInfoPrompt(title,
                                         QString::fromStdString("The project with the name \"" + projectName +
                                                                "\" is already opened in this instance."),
                                         {});
        return;
    }
    // With no project open there is nothing to save or close, so the question is skipped. If
    // askToSaveProject returns false, the whole opening ends here.
    const bool replacesOpenProject = !m_application.getCurrentProjectInfo().getProjectName().empty();
    if (replacesOpenProject && !m_application.askToSaveProject(title))
        return;

    // The user may have closed it a moment ago, here or in another client, and its services may still be ending.
    if (const std::optional<ProjectHolder> holder = awaitRelease(projectName, false)) {
        // A holder is left in two cases: its session was still closing when the waiting time ran
        // out, or the hub reported a session that is not closing, which is not waited for here.
        // The flag picks the text, and only the second one names the user.
        m_application.slotShowErrorPrompt(
            title,
            QString::fromStdString(holder->isClosing
                                       ? "The project with the name \"" + projectName +
                                             "\" is still being closed. Please try again in a moment."
                                       : "The project with the name \"" + projectName +
                                             "\" is already opened by user: \"" + holder->userName + "\"."),
            {});
        return;
    }

    // The collection and the type of the project come from the credential service.
    const LoginData& login = m_application.getLoginData();
    // The request carries the action, the project name and the user's credentials, and goes
    // straight to the authorization address, not through the relay.
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::credentials::GetProjectData)
        .add(bv::keys::login::ProjectName, projectName);
    bv::Authentication::addCredentials(login, request);
    std::string response;
    // A failed send says nothing about the project, so the list of recent projects is left alone.
    // Only an answer that cannot be used, further down, removes the entry.
    if (!bv::msg::send({}, login.authorizationUrl, bv::MessageType::ExecuteOneWayTls, request.toJson(), response,
                       bv::msg::GlobalTimeout, bv::msg::LogRequest)) {
        m_application.slotShowErrorPrompt(title, "The credential service cannot be reached.",
                                          QString::fromStdString(bv::msg::getLastError()));
        return;
    }
    const bv::ReturnMessage reply = bv::ReturnMessage::fromJson(response);
    bv::JsonDocument information;
    // The tests build on each other: the reply must be ok, its text must parse as JSON, and the
    // result must be an object, since getConstObject is called on it below. If one of them fails,
    // the project counts as not accessible.
    if (!reply.isOk() || !information.fromJson(reply.getWhat()) || !information.IsObject()) {
        m_application.slotShowErrorPrompt(title,
                                          "Unable to access this project. The access permission might have been "
                                          "changed or the project has been deleted.",
                                          QString::fromStdString(reply.getWhat()));
        // There may be no accounts part, in which case only the prompt is shown.
        if (AccountsInterface* accounts = AccountsInterface::instance()) {
            accounts->removeRecentProject(login, projectName);
            accounts->refreshStartPage();
        }
        return;
    }
    const bv::ProjectInformation project(information.getConstObject());
    // Passing false discards nothing unasked, because askToSaveProject has already put the
    // question to the user above.
    if (replacesOpenProject)
        closeProject(false);
    m_component->setStartVersion(projectName, version);
    // On failure the method stops before the catalogue and the recent projects are touched, so
    // only a project that did open is recorded there.
    if (!m_component->openProject(projectName, project.getProjectType(), project.getCollectionName(), version))
        return;

    // The catalogue records the opening, so that the start page's "Last Accessed" tells when it was.
    ProjectManagement(login).notifyProjectOpened(projectName);
    if (AccountsInterface* accounts = AccountsInterface::instance()) {
        accounts->addRecentProject(login, projectName);
        accounts->refreshStartPage();
    }
}

bool ClientSession::isModelModified()
{
    return m_component->isModelModified();
}

bool ClientSession::saveProject()
{
    return m_component->saveProject();
}

void ClientSession::closeProject(bool saveChanges)
{
    m_component->closeProject(saveChanges);
}

// This can take up to about a minute, because a session that is closing is waited for. The user
// name is written only when the result is true; otherwise the caller's string keeps its old
// content.
bool ClientSession::projectIsOpened(const std::string& projectName, std::string& userName)
{
    const std::optional<ProjectHolder> holder = awaitRelease(projectName, false);
    if (holder)
        userName = holder->userName;
    return holder.has_value();
}

void ClientSession::waitUntilReleased(const std::string& projectName)
{
    // The result is dropped. A return therefore does not prove that the project is free: the
    // waiting may also have reached its limit.
    awaitRelease(projectName, true);
}

// With `untilFree` false, a session that is not closing is reported after a single question, and
// one that is closing is asked about every 200 ms for up to 60 s, at most some 300 times. With
// `untilFree` true, a session that is not closing is waited for as well, but only for 15 s, or
// about 75 questions. The result is the holder from the last answer, or none if that answer was
// that the project is free.
std::optional<ClientSession::ProjectHolder> ClientSession::awaitRelease(const std::string& projectName, bool untilFree)
{
    ProjectHolder holder;
    // Each question writes the name and the closing flag into the same holder, so isWaitedFor and
    // the time limit below work with the latest answer.
    const auto ask = [&] { return m_component->projectIsOpened(projectName, holder.userName, &holder.isClosing); };
    const auto isWaitedFor = [&] { return untilFree || holder.isClosing; };
    bool isHeld = ask();
    if (isHeld && isWaitedFor()) {
        // Made only when there is something to wait for, so a free project causes no flicker of
        // the bar or the cursor. It ends with this block, before the caller shows a prompt.
        const WaitingNotice notice(m_application, "Waiting for the project \"" + projectName + "\" to be closed");
        // The steady clock is used so that a change of the system time can neither stretch nor cut
        // the wait.
        const auto start = std::chrono::steady_clock::now();
        // The limit is chosen anew in each round but counted from the same start. A session first
        // seen as open and reported as closing after 10 s gets another 50 s. One that was closing
        // for 20 s and is then reported as not closing ends the wait at once, as 20 s is past the
        // 15 s limit.
        while (isHeld && isWaitedFor() &&
               std::chrono::steady_clock::now() - start < (holder.isClosing ? c_closingLimit : c_releaseLimit)) {
            pause(c_askAgain);
            isHeld = ask();
        }
    }
    return isHeld ? std::optional(holder) : std::nullopt;
}

std::string ClientSession::getServiceUrl(const std::string& serviceName) const
{
    // The lookup runs on the caller's thread, not through onMainThread. An unknown name gives an
    // empty string, which the script requests in AppBase test for before they send.
    const ServiceDataUi* service = m_component->getServiceFromName(serviceName);
    return service ? service->getServiceURL() : std::string();
}

std::list<bv::ProjectTemplateInformation> ClientSession::getListOfProjectTemplates()
{
    return m_component->getListOfProjectTemplates();
}

void ClientSession::shutdown()
{
    m_component->shutdown();
}

bool ClientSession::sendExecute(const std::string& url, const std::string& message, std::string& response)
{
    // The response string belongs to the caller and is filled on the component's thread while the
    // caller waits, so it needs no lock.
    return onMainThread(
        [&] { return m_component->sendRelayedRequest(ExternalServicesComponent::EXECUTE, url, message, response); });
}

bool ClientSession::sendQueue(const std::string& url, const std::string& message)
{
    return onMainThread([&] {
        // A queued message gives the caller no answer; the string only fills the parameter that
        // both kinds of request share.
        std::string ignored;
        return m_component->sendRelayedRequest(ExternalServicesComponent::QUEUE, url, message, ignored);
    });
}

bool ClientSession::sendExecute(const bv::BasicServiceInformation& service, const std::string& message,
                                std::string& response)
{
    // Here the component is given the service itself instead of an address, and works out where to
    // send.
    return onMainThread([&] {
        return m_component->sendRelayedRequest(ExternalServicesComponent::EXECUTE, service, message, response);
    });
}

bool ClientSession::sendQueue(const bv::BasicServiceInformation& service, const std::string& message)
{
    return onMainThread([&] {
        std::string ignored;
        return m_component->sendRelayedRequest(ExternalServicesComponent::QUEUE, service, message, ignored);
    });
}

wsk::aNotifier* ClientSession::getControlsNotifier()
{
    // The component is itself the notifier, so events of the controls arrive in
    // ExternalServicesComponent::notify. The session keeps ownership, and the pointer is valid
    // only as long as the session lives.
    return m_component.get();
}

void ClientSession::keySequenceActivated(KeyboardCommandHandler& handler)
{
    m_component->keySequenceActivated(handler);
}

void ClientSession::getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    m_component->getLockManager().getDebugInformation(object, allocator);
}

void ClientSession::controlRegistered(const bv::BasicServiceInformation& owner, bv::UID control, bool hasEvents)
{
    // The controls manager remembers the owner, which notify later asks for through objectCreator
    // to find the service that gets the event.
    m_component->getControlsManager().uiElementCreated(owner, control, hasEvents);
}

void ClientSession::controlsDestroyed(const std::list<bv::UID>& controls)
{
    // Both managers are told about each control, since controlRegistered and controlCreated enter
    // it in them separately. Leaving one out would keep the UID of a control that is gone.
    for (bv::UID control : controls) {
        m_component->getControlsManager().uiElementDestroyed(control);
        m_component->getLockManager().uiElementDestroyed(control);
    }
}

void ClientSession::enableControl(const bv::BasicServiceInformation& owner, bv::UID control, bool resetCount)
{
    m_component->getLockManager().enable(owner, control, resetCount);
}

void ClientSession::disableControl(const bv::BasicServiceInformation& owner, bv::UID control)
{
    m_component->getLockManager().disable(owner, control);
}

void ClientSession::entitiesSelected(bv::UID modelID, std::uint16_t replyTo, const std::string& selectionAction,
                                     const std::string& selectionInfo, const std::list<std::string>& optionNames,
                                     const std::list<std::string>& optionValues)
{
    m_component->entitiesSelected(modelID, replyTo, selectionAction, selectionInfo, optionNames, optionValues);
}

void ClientSession::rubberbandFinished(std::uint16_t creator, const std::string& note, const std::string& pointsJson,
                                       const std::vector<double>& transform)
{
    m_component->sendRubberbandResultsToService(creator, note, pointsJson, transform);
}

void ClientSession::requestUpdateVisualisationEntity(bv::UID entityID)
{
    m_component->requestUpdateVisualisationEntity(entityID);
}

bool ClientSession::sendToModelService(const std::string& message, std::string& response)
{
    // Goes through onMainThread like the relayed requests, so a worker may call it and waits for
    // the reply.
    return onMainThread([&] { return m_component->sendToModelService(message, response); });
}

void ClientSession::modelSelectionChanged(bv::UID modelID, const std::list<bv::UID>& selectedEntities,
                                          const std::list<bv::UID>& selectedVisibleEntities)
{
    m_component->modelSelectionChangedNotification(modelID, selectedEntities, selectedVisibleEntities);
}

void ClientSession::itemRenamed(bv::UID entityID, const std::string& newName)
{
    m_component->itemRenamed(entityID, newName);
}

std::list<std::string> ClientSession::broadcastToViewNotifiers(const std::string& request)
{
    // The component adds the replies to this list; it stays empty if none is added.
    std::list<std::string> replies;
    m_component->broadcastToViewNotifiers(request, replies);
    return replies;
}

void ClientSession::propertiesChanged(const std::list<const bv::Property*>& properties)
{
    m_component->propertyGridValuesChanged(properties);
}

void ClientSession::propertyChangedTemporarily(const bv::Property& property)
{
    m_component->propertyGridValueChangedTemporarly(property);
}

void ClientSession::temporaryPropertyChangesCleared()
{
    m_component->temporaryPropertyChangeCleared();
}

void ClientSession::propertyDeleteRequested(const bv::Property& property)
{
    m_component->propertyGridValueDeleteRequested(property);
}

bool ClientSession::serviceSettingChanged(const std::string& serviceName, const bv::Property& property)
{
    return m_component->sendSettingsItemChanged(serviceName, property);
}
