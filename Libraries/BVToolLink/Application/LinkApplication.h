#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVToolLink/Export.h"
#include "BVToolLink/Project/ProjectRecord.h"

#include <list>
#include <optional>
#include <string>

namespace bv::toolLink {

/// What tells one linked tool from another.
struct LinkDescription {
    /// Of every action between the service and its connector, "StudioSuite." for example.
    const char* prefix;
    std::string serviceName;
    std::string page;
    /// The action of the Set File button, without the prefix.
    const char* setFileAction;
    std::string toolName;
    /// Of the version that a commit makes.
    std::string commitDescription;
    /// Begins the names of the buttons' icons, which carry the tool's mark: "Cst" gives "Default/CstCommit".
    std::string iconPrefix;
};

/// The service side of a desktop connector that keeps an outside tool's project with a Bravine project. The project's
/// files are file entities below "Files", one model version per commit; the connector does the local work and talks to
/// the service through its requests, and the service answers with queued actions to the client.
///
/// A commit: the Commit button sends "<prefix>Commit"; the connector asks "UploadNeeded" and gets "Upload" with
/// reserved IDs; it stores the files as entities and sends "FilesUploaded"; the service makes them one version,
/// labels it with the commit message and sends "Copy" with that version.
class BV_TOOL_LINK_EXPORT LinkApplication : public ApplicationBase, public ButtonHandler {
public:
    LinkApplication(LinkDescription description, std::unique_ptr<AbstractUiNotifier> uiNotifier,
                    std::unique_ptr<AbstractModelNotifier> modelNotifier);
    ~LinkApplication() override;

    /// Empty when the project has no model document yet, or no record in it.
    std::optional<ProjectRecord> readProjectInformation() const;
    /// Into the newest model document; nothing is written when there is none.
    void writeProjectInformation(const ProjectRecord& record) const;
    /// Of the newest model document, 0 when there is none.
    int64_t getModelDocumentVersion() const;
    /// The one that the session's own user recorded for that host, or empty: the host is only what a client says.
    std::string getLocalFileName(const std::string& host) const;
    std::string getSimpleFileName() const;
    /// Whether the first upload has written the record. Never cached: the record lives in the database.
    bool isProjectInitialized() const { return readProjectInformation().has_value(); }

    const LinkDescription& getDescription() const { return m_description; }
    std::string actionName(const char* name) const;

protected:
    std::string processAction(const std::string& action, JsonDocument& document) override;
    void uiConnected(components::UiComponent* ui) override;
    void modelSelectionChanged() override {}

    /// The tool's own requests; empty for a name that it does not know.
    virtual std::optional<std::string> processToolAction(const std::string& action, JsonDocument& document);
    /// Called before "Upload" leaves, for members of the tool's own.
    virtual void completeUpload(JsonDocument& upload);
    /// Called after the uploaded files are collected and before anything is deleted: the tool's own entities to
    /// collect, and names to delete.
    virtual void prepareCommit(std::list<std::string>& deletions);
    /// Hands everything collected to the model as the commit's version.
    virtual void storeCommit(const std::string& message);

    /// Throws std::runtime_error when the model service is not connected.
    components::ModelComponent& requireModel() const;
    /// Queued to the connector in the client; the answer is not used.
    void sendToConnector(const JsonDocument& action) const;
    void showError(const std::string& message) const;

private:
    void uploadNeeded(const JsonDocument& request);
    void filesUploaded(const JsonDocument& request);
    void downloadNeeded();
    void setLocalFileName(const JsonDocument& request);

    void importProject();
    void setProjectFile();
    void showProjectInformation();
    void commitProject();
    void checkoutProject();
    /// The prompt when the project has no record yet; true when it has one.
    bool requireInitialized() const;
    JsonDocument connectorAction(const char* name) const;

    LinkDescription m_description;
};

} // namespace bv::toolLink
