#pragma once

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVGui/Types/LockType.h"
#include "BVServiceFoundation/Export.h"

#include <list>
#include <map>
#include <mutex>

namespace bv {
class ApplicationBase;
class LogMessage;
class PropertyGridCfg;
class StyledTextBuilder;
class ToolBarButtonCfg;
} // namespace bv

namespace bv::components {

/// A service's remote control of the desktop client, whose record it is. Any thread may use it.
///
/// A tool-bar entry is known by its full name, "Page:Group:Name" or "Page:Group:Subgroup:Name". Entries that the
/// project's template hides are silently not added.
class BV_SERVICE_FOUNDATION_EXPORT UiComponent : public ServiceBase {
public:
    using Names = std::list<std::string>;

    enum class entitySelectionType : int32_t { FACE, EDGE, SHAPE, TRANSFORM };

    enum class entitySelectionAction : int32_t {
        PORT,
        REMOVE_FACE,
        BOOLEAN_ADD,
        BOOLEAN_SUBTRACT,
        BOOLEAN_INTERSECT,
        TRANSFORM,
        CHAMFER_EDGE,
        BLEND_EDGE,
        TRANSFORM_LOCALCOORDINATESYSTEM,
        ALIGN_LCS_FACE,
        ALIGN_LCS_EDGE
    };

    UiComponent(const ServiceBase& client, ApplicationBase* application);

    // The tool bar.

    void addMenuPage(const std::string& page);
    void addMenuGroup(const std::string& page, const std::string& group);
    void addMenuSubGroup(const std::string& page, const std::string& group, const std::string& subgroup);

    /// An icon path without a folder lies in "Default". The tool tip and the menu are not sent.
    void addMenuButton(const ToolBarButtonCfg& button);
    void addMenuButton(const std::string& page, const std::string& group, const std::string& name,
                       const std::string& text, LockTypes locks, const std::string& iconName,
                       const std::string& iconFolder = "Default", const std::string& keySequence = {});
    void addMenuButton(const std::string& page, const std::string& group, const std::string& subgroup,
                       const std::string& name, const std::string& text, LockTypes locks, const std::string& iconName,
                       const std::string& iconFolder = "Default", const std::string& keySequence = {});

    void addMenuCheckbox(const std::string& page, const std::string& group, const std::string& name,
                         const std::string& text, bool checked, LockTypes locks);
    void addMenuCheckbox(const std::string& page, const std::string& group, const std::string& subgroup,
                         const std::string& name, const std::string& text, bool checked, LockTypes locks);

    void addMenuLineEdit(const std::string& page, const std::string& group, const std::string& name,
                         const std::string& label, const std::string& text, LockTypes locks);
    void addMenuLineEdit(const std::string& page, const std::string& group, const std::string& subgroup,
                         const std::string& name, const std::string& label, const std::string& text, LockTypes locks);

    void activateMenuPage(const std::string& page) const;
    void switchMenuTab(const std::string& page) const;

    /// The application's AbstractUiNotifier hears it.
    void addShortcut(const std::string& keySequence) const;

    void setCheckboxValues(const std::string& fullName, bool checked) const;
    void setLineEditValues(const std::string& fullName, const std::string& text, bool error) const;

    void setControlToolTip(const std::string& fullName, const std::string& toolTip) const;
    void setControlToolTip(const std::string& page, const std::string& group, const std::string& name,
                           const std::string& toolTip) const;
    void setControlToolTip(const std::string& page, const std::string& group, const std::string& subgroup,
                           const std::string& name, const std::string& toolTip) const;

    void removeUIElements(const Names& fullNames);
    void removeAllUIElements();

    /// Sent at once, and unknown to the two below.
    void setControlsEnabledState(const Names& enabled, const Names& disabled) const;
    /// The same for controls that are all enabled or all disabled.
    void setControlsEnabled(const Names& controls, bool enabled) const;

    /// Only recorded. The second sends what has changed, and follows every change of the selection by itself.
    void setControlState(const std::string& fullName, bool enabled);
    void sendUpdatedControlState();

    static std::string getFullName(const std::string& page, const std::string& group);
    static std::string getFullName(const std::string& page, const std::string& group, const std::string& name);

    /// An empty subgroup stands for none.
    static std::string getFullName(const std::string& page, const std::string& group, const std::string& subgroup,
                                   const std::string& name);

    static void addControlNameToList(Names& names, const std::string& page, const std::string& group,
                                     const std::string& name);
    static void addControlNameToList(Names& names, const std::string& page, const std::string& group,
                                     const std::string& subgroup, const std::string& name);

    // Messages, progress and locks.

    /// These three append to the output window. A log record is never held back, and may be lost without harm.
    void displayMessage(const std::string& text) const;
    void displayStyledMessage(const StyledTextBuilder& text,
                              msg::RequestFlags flags = msg::LogRequest | msg::ExitOnFailure) const;
    void displayLogMessage(const LogMessage& message) const;

    void displayErrorPrompt(const std::string& message, const std::string& details = {}) const;
    void displayWarningPrompt(const std::string& message, const std::string& details = {}) const;
    void displayInformationPrompt(const std::string& message, const std::string& details = {}) const;

    /// A continuous bar has no percentage. ProgressUpdater and UILockWrapper pair these calls.
    void setProgressInformation(const std::string& message, bool continuous) const;
    void setProgress(int percentage) const;
    void closeProgressInformation() const;
    void lockUI(LockTypes locks) const;
    void unlockUI(LockTypes locks) const;

    void notifyUiSetupCompleted() const;

    /// Any other request. It always takes the route "queue", whatever the first argument says.
    bool sendMessage(bool queue, const JsonDocument& document, std::string& response) const;
    bool sendMessage(const JsonDocument& document) const;

    // Views and selection. The model ID is that of ModelServiceAPI::getCurrentVisualizationModelID.

    /// The client's answer brings the note back.
    void createRubberband(const std::string& note, const std::string& document) const;

    /// Lets the user pick in the 3D view. The result goes, with the options, to the service with the given ID.
    void enterEntitySelectionMode(UID modelID, entitySelectionType type, bool allowMultiple, const std::string& filter,
                                  entitySelectionAction action, const std::string& message,
                                  const std::map<std::string, std::string>& options, ServiceID replyTo) const;

    void freeze3DView(UID modelID, bool frozen) const;
    void refreshAllViews(UID modelID) const;
    void refreshSelection(UID modelID) const;
    void selectEntity(UID modelID, const std::string& entityName) const;
    void registerForModelEvents() const;
    void deregisterForModelEvents() const;

protected:
    bool controlNameExists(const std::string& fullName) const;

private:
    friend class bv::ApplicationBase;

    void sendSettingsData(const PropertyGridCfg& settings) const;

    /// A request that names this service as its sender.
    JsonDocument createRequest(const char* action) const;
    JsonDocument createControlRequest(const char* action, const std::string& page, const std::string& group,
                                      const std::string& subgroup, const std::string& name, const std::string& text,
                                      LockTypes locks) const;
    void addEntry(const JsonDocument& request, const std::string& fullName);

    ApplicationBase* m_application;

    mutable std::mutex m_mutex;
    Names m_controlNames;
    std::map<std::string, bool> m_requestedStates;
    /// What the client shows. A control that is missing here is enabled.
    std::map<std::string, bool> m_sentStates;
};

} // namespace bv::components
