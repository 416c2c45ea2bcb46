#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Types/UID.h"
#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "BVGui/Types/LockType.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class AppBase;
class KeyboardCommandHandler;
class QWidget;

namespace bv {
class GraphicsView;
class Property;
class PropertyGrid;
class TextEditor;
class WidgetView;
} // namespace bv

namespace wsk {
class aNotifier;
class aTreeWidget;
} // namespace wsk

/// What the shell asks of the session with the services of the open project: its locks of the user interface, the
/// project's model and the relay to its services. The session part of the client installs a factory; without one the
/// application object has no session, which every caller tolerates.
class SessionInterface {
public:
    virtual ~SessionInterface() = default;

    using Factory = std::unique_ptr<SessionInterface> (*)(AppBase& application);
    static void setFactory(Factory factory);
    static std::unique_ptr<SessionInterface> create(AppBase& application);

    /// Counted per owner and lock type.
    virtual void lock(const bv::BasicServiceInformation& owner, bv::LockTypes types) = 0;
    virtual void unlock(const bv::BasicServiceInformation& owner, bv::LockTypes types) = 0;

    /// Elements that locks of their types disable, or make read-only where they show something to read.
    virtual void registerLockable(const bv::BasicServiceInformation& owner, QWidget* widget, bv::LockTypes types) = 0;
    virtual void registerLockable(const bv::BasicServiceInformation& owner, bv::GraphicsView* graphics,
                                  bv::LockTypes types) = 0;
    virtual void registerLockable(const bv::BasicServiceInformation& owner, bv::TextEditor* text,
                                  bv::LockTypes types) = 0;
    virtual void registerLockable(const bv::BasicServiceInformation& owner, wsk::aTreeWidget* tree,
                                  bv::LockTypes types) = 0;
    virtual void registerLockable(const bv::BasicServiceInformation& owner, bv::PropertyGrid* grid,
                                  bv::LockTypes types) = 0;
    virtual void registerLockable(const bv::BasicServiceInformation& owner, bv::WidgetView* view,
                                  bv::LockTypes types) = 0;
    virtual void removeLockable(const QWidget* widget) = 0;
    virtual void removeLockable(const bv::WidgetView* view) = 0;
    /// A control of the tool bar that the controls and lock managers follow.
    virtual void controlCreated(const bv::BasicServiceInformation& owner, bv::UID control, bv::LockTypes types) = 0;

    /// The version graph asks the model service for these.
    virtual void activateVersion(const std::string& version) = 0;
    virtual void versionSelected(const std::string& version) = 0;
    virtual void versionDeselected() = 0;

    /// Opens the project of that name, at a version or the current one, after the prompt for the open one.
    virtual void openProject(const std::string& projectName, const std::string& version) = 0;
    virtual bool isModelModified() = 0;
    /// False when the model service refused or could not be asked; the project then stays modified.
    virtual bool saveProject() = 0;
    virtual void closeProject(bool saveChanges) = 0;
    /// True, with the user who holds it, when some session has the project open. A session that is only closing is
    /// waited for first, while the window says so; it counts as open when it has not ended within a minute.
    virtual bool projectIsOpened(const std::string& projectName, std::string& userName) = 0;
    /// Until no session has the project open, while the window says so, for a limited time.
    virtual void waitUntilReleased(const std::string& projectName) = 0;
    /// The URL of the session's service of that name; empty when there is none.
    virtual std::string getServiceUrl(const std::string& serviceName) const = 0;
    /// The templates that the hub offers for new projects; empty, after a message, when it cannot be asked.
    virtual std::list<bv::ProjectTemplateInformation> getListOfProjectTemplates() = 0;
    /// Ends the session when the client ends.
    virtual void shutdown() = 0;

    /// Requests through the relay, on the main thread.
    virtual bool sendExecute(const std::string& url, const std::string& message, std::string& response) = 0;
    virtual bool sendQueue(const std::string& url, const std::string& message) = 0;
    virtual bool sendExecute(const bv::BasicServiceInformation& service, const std::string& message,
                             std::string& response) = 0;
    virtual bool sendQueue(const bv::BasicServiceInformation& service, const std::string& message) = 0;

    /// The notifier of the services' controls, which a shortcut of a service's button tells of the press.
    virtual wsk::aNotifier* getControlsNotifier() = 0;
    /// Sends the key sequence of a shortcut that stands for no button to its service.
    virtual void keySequenceActivated(KeyboardCommandHandler& handler) = 0;

    virtual void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const = 0;

    // What the viewer and the shell's own views report to the services.

    /// The controls that the viewer makes are followed like a service's: `hasEvents` for those that report presses.
    virtual void controlRegistered(const bv::BasicServiceInformation& owner, bv::UID control, bool hasEvents) = 0;
    /// Forgets destroyed controls in the controls and lock managers.
    virtual void controlsDestroyed(const std::list<bv::UID>& controls) = 0;
    virtual void enableControl(const bv::BasicServiceInformation& owner, bv::UID control, bool resetCount) = 0;
    virtual void disableControl(const bv::BasicServiceInformation& owner, bv::UID control) = 0;

    /// An interactive selection that the service of `replyTo` asked for is finished.
    virtual void entitiesSelected(bv::UID modelID, std::uint16_t replyTo, const std::string& selectionAction,
                                  const std::string& selectionInfo, const std::list<std::string>& optionNames,
                                  const std::list<std::string>& optionValues) = 0;
    virtual void rubberbandFinished(std::uint16_t creator, const std::string& note, const std::string& pointsJson,
                                    const std::vector<double>& transform) = 0;
    virtual void requestUpdateVisualisationEntity(bv::UID entityID) = 0;
    /// False when the model service could not be reached.
    virtual bool sendToModelService(const std::string& message, std::string& response) = 0;
    virtual void modelSelectionChanged(bv::UID modelID, const std::list<bv::UID>& selectedEntities,
                                       const std::list<bv::UID>& selectedVisibleEntities) = 0;
    virtual void itemRenamed(bv::UID entityID, const std::string& newName) = 0;
    /// The plain replies of every service of model view events to the request. The actions that the services sent
    /// meanwhile have been handled when it returns, so that what asked can rely on the state that they set.
    virtual std::list<std::string> broadcastToViewNotifiers(const std::string& request) = 0;

    virtual void propertiesChanged(const std::list<const bv::Property*>& properties) = 0;
    virtual void propertyChangedTemporarily(const bv::Property& property) = 0;
    virtual void temporaryPropertyChangesCleared() = 0;
    virtual void propertyDeleteRequested(const bv::Property& property) = 0;
    /// A changed item of the settings group of the service of that name; false when there is no such service.
    virtual bool serviceSettingChanged(const std::string& serviceName, const bv::Property& property) = 0;
};
