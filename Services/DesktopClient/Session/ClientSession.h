/*
 * Declares the session that implements SessionInterface on top of one ExternalServicesComponent,
 * created with the session and destroyed with it. The shell works through the interface, while
 * code of the session part can reach the component itself through getComponent. Opening a project
 * and asking who holds one share the private awaitRelease, and requests that workers may send
 * share onMainThread. Other calls run on the caller's thread and so belong on the main thread.
 */
#pragma once

#include "DesktopClient/Application/SessionInterface.h"

#include <memory>
#include <optional>
#include <string>

// A declaration is enough for the unique_ptr member, but code that uses the result of getComponent
// must include the component's own header.
class ExternalServicesComponent;

/// The session part of the client as the shell sees it: the shell's calls reach the external services component on
/// the main thread.
class ClientSession : public SessionInterface {
public:
    explicit ClientSession(AppBase& application);
    ~ClientSession() override;

    /// The factory that the program installs before it makes the application object.
    static std::unique_ptr<SessionInterface> create(AppBase& application);

    // The reference is valid as long as the session lives. A const session still gives out a
    // component that can be changed.
    ExternalServicesComponent& getComponent() const { return *m_component; }

    void lock(const bv::BasicServiceInformation& owner, bv::LockTypes types) override;
    // Must name the same owner and types as the lock it ends; both values go on to the lock
    // manager unchanged.
    void unlock(const bv::BasicServiceInformation& owner, bv::LockTypes types) override;
    // The overloads differ in the kind of object, because the lock manager has a separate
    // registration for each kind. The owner is accepted but not used in them.
    void registerLockable(const bv::BasicServiceInformation& owner, QWidget* widget, bv::LockTypes types) override;
    void registerLockable(const bv::BasicServiceInformation& owner, bv::GraphicsView* graphics,
                          bv::LockTypes types) override;
    void registerLockable(const bv::BasicServiceInformation& owner, bv::TextEditor* text, bv::LockTypes types) override;
    void registerLockable(const bv::BasicServiceInformation& owner, wsk::aTreeWidget* tree,
                          bv::LockTypes types) override;
    void registerLockable(const bv::BasicServiceInformation& owner, bv::PropertyGrid* grid,
                          bv::LockTypes types) override;
    void registerLockable(const bv::BasicServiceInformation& owner, bv::WidgetView* view, bv::LockTypes types) override;
    void removeLockable(const QWidget* widget) override;
    void removeLockable(const bv::WidgetView* view) override;
    void controlCreated(const bv::BasicServiceInformation& owner, bv::UID control, bv::LockTypes types) override;

    void activateVersion(const std::string& version) override;
    void versionSelected(const std::string& version) override;
    void versionDeselected() override;

    // Returns nothing: refusals found before the component opens the project are shown to the user
    // in a prompt. The call may run the event loop while it waits, so other code can run before it
    // returns.
    void openProject(const std::string& projectName, const std::string& version) override;
    bool isModelModified() override;
    bool saveProject() override;
    void closeProject(bool saveChanges) override;
    // True if a session still has the project after the wait for a closing one; only then is
    // `userName` set.
    bool projectIsOpened(const std::string& projectName, std::string& userName) override;
    // Gives up after 15 s, or 60 s if the session is reported as closing, without telling the
    // caller.
    void waitUntilReleased(const std::string& projectName) override;
    // Empty if no service has this name.
    std::string getServiceUrl(const std::string& serviceName) const override;
    std::list<bv::ProjectTemplateInformation> getListOfProjectTemplates() override;
    void shutdown() override;

    // The sending methods may be called from a worker, which is blocked until the main thread has
    // done the request.
    bool sendExecute(const std::string& url, const std::string& message, std::string& response) override;
    bool sendQueue(const std::string& url, const std::string& message) override;
    bool sendExecute(const bv::BasicServiceInformation& service, const std::string& message,
                     std::string& response) override;
    bool sendQueue(const bv::BasicServiceInformation& service, const std::string& message) override;

    wsk::aNotifier* getControlsNotifier() override;
    void keySequenceActivated(KeyboardCommandHandler& handler) override;

    void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;

    void controlRegistered(const bv::BasicServiceInformation& owner, bv::UID control, bool hasEvents) override;
    void controlsDestroyed(const std::list<bv::UID>& controls) override;
    void enableControl(const bv::BasicServiceInformation& owner, bv::UID control, bool resetCount) override;
    void disableControl(const bv::BasicServiceInformation& owner, bv::UID control) override;
    void entitiesSelected(bv::UID modelID, std::uint16_t replyTo, const std::string& selectionAction,
                          const std::string& selectionInfo, const std::list<std::string>& optionNames,
                          const std::list<std::string>& optionValues) override;
    void rubberbandFinished(std::uint16_t creator, const std::string& note, const std::string& pointsJson,
                            const std::vector<double>& transform) override;
    void requestUpdateVisualisationEntity(bv::UID entityID) override;
    bool sendToModelService(const std::string& message, std::string& response) override;
    void modelSelectionChanged(bv::UID modelID, const std::list<bv::UID>& selectedEntities,
                               const std::list<bv::UID>& selectedVisibleEntities) override;
    void itemRenamed(bv::UID entityID, const std::string& newName) override;
    std::list<std::string> broadcastToViewNotifiers(const std::string& request) override;
    void propertiesChanged(const std::list<const bv::Property*>& properties) override;
    void propertyChangedTemporarily(const bv::Property& property) override;
    void temporaryPropertyChangesCleared() override;
    void propertyDeleteRequested(const bv::Property& property) override;
    bool serviceSettingChanged(const std::string& serviceName, const bv::Property& property) override;

private:
    // `Call` takes no arguments and returns a bool. It may capture locals by reference, as the
    // method returns only after the call has run. The body is in the source file, so only code
    // there can use it.
    template <typename Call>
    bool onMainThread(Call call);

    /// Who has a project open, as the hub answers.
    struct ProjectHolder {
        std::string userName;
        // False until an answer of the hub sets it, so a session not known to be closing gets the
        // shorter limit.
        bool isClosing = false;
    };
    /// Asks the hub again while the project's session is closing, or while any session has it when `untilFree`, and
    /// the window shows that it waits. None once no session has it.
    std::optional<ProjectHolder> awaitRelease(const std::string& projectName, bool untilFree);

    AppBase& m_application;
    // Set in the constructor and not replaced afterwards; the methods use it without testing for
    // null.
    std::unique_ptr<ExternalServicesComponent> m_component;
};
