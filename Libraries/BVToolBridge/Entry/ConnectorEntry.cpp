#include "BVToolBridge/Entry/ConnectorEntry.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVFrontendConnectorAPI/Interface/CurrentProjectAPI.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Dialogs/CommitMessageDialog.h"
#include "BVToolBridge/Project/ProjectManager.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "BVWidgets/Dialogs/MessageBoxManager.h"

#include <QDir>
#include <QFileDialog>
#include <QHostInfo>
#include <thread>

namespace bv::toolBridge {

namespace {

constexpr char noLocalFile[] = "No valid local project file has been defined. Please set the local file location.";

std::string hostName()
{
    return QHostInfo::localHostName().toStdString();
}

std::string sendForAnswer(const std::string& url, const JsonDocument& request)
{
    std::string response;
    if (!CommunicationAPI::sendExecute(url, request.toJson(), response))
        return {};
    return response;
}

struct ChangeRequest {
    bool confirmed = false;
    std::string message;
    bool results = false;
    bool parametricResults = false;
};

ChangeRequest askForChangeMessage(const QString& button, const std::string& message, bool parametric)
{
    CommitMessageDialog dialog(button, QString::fromStdString(message), parametric);
    dialog.exec();
    return {dialog.wasConfirmed(), dialog.changeMessage().toStdString(), dialog.includeResults(),
            dialog.includeParametricResults()};
}

} // namespace

void ConnectorEntry::processAction(const std::string& action, const JsonDocument& message,
                                   const std::string& projectName)
{
    const ToolTexts& texts = m_manager.texts();
    if (!action.starts_with(texts.actionPrefix))
        return;
    const std::string name = action.substr(texts.actionPrefix.size());
    const ConstJsonObject members = message.getConstObject();
    if (name == "Import") {
        importProject(message, projectName);
    } else if (name == "Commit") {
        commitProject(message, projectName);
    } else if (name == "Get") {
        getProject(message, projectName);
    } else if (name == "Upload") {
        std::list<uint64_t> ids = json::getUInt64List(members, "Model.Entities.IDList");
        std::list<uint64_t> versions = json::getUInt64List(members, "Model.Entities.VersionList");
        uint64_t informationID = 0, informationVersion = 0;
        if (texts.uploadNamesInformation) {
            informationID = json::getUInt64(members, "Model.Entity.ID");
            informationVersion = json::getUInt64(members, "Model.Entity.Version");
        }
        startWorker("uploadFiles", [this, ids, versions, informationID, informationVersion] {
            m_manager.uploadFiles(ids, versions, informationID, informationVersion);
        });
    } else if (name == "Download") {
        std::list<uint64_t> ids = json::getUInt64List(members, "Model.Entities.IDList");
        std::list<uint64_t> versions = json::getUInt64List(members, "Model.Entities.VersionList");
        const std::string version = json::getString(members, "Model.Version");
        // Only a get that confirmed its local file asks for a download; no other may write.
        if (!m_manager.isLocalFileChosen()) {
            MessageBoxManager::showErrorPrompt(noLocalFile, "", texts.downloadErrorTitle);
            return;
        }
        const std::string fileName = m_manager.getLocalFileName();
        startWorker("downloadFiles", [this, fileName, projectName, ids, versions, version] {
            m_manager.downloadFiles(fileName, projectName, ids, versions, version);
        });
    } else if (name == "Copy") {
        const std::string version = json::getString(members, "Model.Version");
        startWorker("copyFiles", [this, version] { m_manager.copyFiles(version); });
    } else if (name == "Information") {
        showInformation(message, projectName);
    } else if (name == texts.setFileAction) {
        setLocalFile(message, projectName);
    }
}

void ConnectorEntry::importProject(const JsonDocument& message, const std::string& projectName)
{
    const ToolTexts& texts = m_manager.texts();
    const std::string fileName =
        QFileDialog::getOpenFileName(nullptr, QString::fromStdString(texts.importDialogCaption),
                                     FileDialogFolder::get(), QString::fromStdString(texts.importFilter), nullptr,
                                     QFileDialog::DontUseNativeDialog)
            .toStdString();
    FileDialogFolder::chosen(QString::fromStdString(fileName));
    if (fileName.empty())
        return;
    const ChangeRequest change = askForChangeMessage("Import", texts.importMessage, texts.offersParametricResults);
    if (!change.confirmed)
        return;
    WindowAPI::lockUI(true);
    ProjectManager::setServiceData(json::getString(message.getConstObject(), "Service.URL"));
    m_manager.setLocalFileName(fileName);
    startLockedWorker("importProject", texts.importErrorTitle, [this, fileName, projectName, change] {
        m_manager.importProject(fileName, projectName, change.message, change.results, change.parametricResults);
    });
}

void ConnectorEntry::commitProject(const JsonDocument& message, const std::string& projectName)
{
    const ToolTexts& texts = m_manager.texts();
    const std::string url = json::getString(message.getConstObject(), "Service.URL");
    const std::string fileName = resolveLocalFileName(projectName, url, true);
    if (fileName.empty()) {
        MessageBoxManager::showErrorPrompt(noLocalFile, "", "Commit");
        return;
    }
    const ChangeRequest change = askForChangeMessage("Commit", "", texts.offersParametricResults);
    if (!change.confirmed)
        return;
    WindowAPI::lockUI(true);
    ProjectManager::setServiceData(url);
    try {
        // The local files came from this version, so the commit follows from it.
        CurrentProjectAPI::activateModelVersion(m_manager.getCurrentVersion(fileName, projectName));
    } catch (...) {
        WindowAPI::unlockUI();
        MessageBoxManager::showErrorPrompt(describeCurrentException(), "", texts.commitErrorTitle);
        return;
    }
    startLockedWorker("commitProject", texts.commitErrorTitle, [this, fileName, projectName, change] {
        m_manager.commitProject(fileName, projectName, change.message, change.results, change.parametricResults);
    });
}

void ConnectorEntry::getProject(const JsonDocument& message, const std::string& projectName)
{
    const ToolTexts& texts = m_manager.texts();
    const ConstJsonObject members = message.getConstObject();
    const std::string url = json::getString(members, "Service.URL");
    const std::string version = json::getString(members, "Model.Version");
    const auto answer = MessageBoxManager::showWarningPrompt(
        "Getting another project version from the repository will override the local project data.\nDo you really "
        "want to continue?",
        "", "Get", MessageDialogCfg::Yes | MessageDialogCfg::No);
    if (answer != MessageDialogCfg::Yes)
        return;
    const std::string fileName = resolveLocalFileName(projectName, url, false);
    if (fileName.empty()) {
        if (texts.getWithoutFileIsError)
            MessageBoxManager::showErrorPrompt(noLocalFile, "", "Get");
        else
            MessageBoxManager::showWarningPrompt(noLocalFile, "", "Get");
        return;
    }
    if (!confirmLocalFile(fileName, projectName))
        return;
    WindowAPI::lockUI(true);
    ProjectManager::setServiceData(url);
    startLockedWorker("getProject", texts.getErrorTitle,
                      [this, fileName, projectName, version] { m_manager.getProject(fileName, projectName, version); });
}

void ConnectorEntry::showInformation(const JsonDocument& message, const std::string& projectName)
{
    const ConstJsonObject members = message.getConstObject();
    const std::string fileName = knownLocalFileName(json::getString(members, "Service.URL"));
    std::string localVersion;
    try {
        localVersion = m_manager.getCurrentVersion(fileName, projectName);
    } catch (const std::exception&) {
        // Shown as unknown.
    }
    ProjectInformationDialog dialog(fileName, json::getString(members, "Model.Version"), localVersion);
    dialog.exec();
}

void ConnectorEntry::setLocalFile(const JsonDocument& message, const std::string& projectName)
{
    const std::string title = m_manager.texts().setFileTitle;
    const std::string url = json::getString(message.getConstObject(), "Service.URL");
    const std::string current = knownLocalFileName(url);
    const std::string simpleName = requestSimpleFileName(url);
    const QString folder = current.find('/') == std::string::npos
                               ? QDir::currentPath()
                               : QString::fromStdString(current.substr(0, current.rfind('/')));

    // The name comes from the service, and must not lead out of the chosen folder.
    if (!isSingleComponent(simpleName)) {
        MessageBoxManager::showErrorPrompt("The link service knows no valid name of the project file: \"" + simpleName +
                                               "\"\n\nThe local file name has not been changed.",
                                           "", title);
        return;
    }

    QFileDialog dialog(nullptr, "", folder, "");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string fileName = dialog.selectedFiles().front().toStdString() + "/" + simpleName;

    std::string problem;
    bool valid = false;
    try {
        valid = m_manager.checkValidLocalFile(fileName, projectName, false, problem);
    } catch (...) {
        problem = describeCurrentException();
    }
    if (!valid) {
        MessageBoxManager::showErrorPrompt(problem + "\n\nThe local file name has not been changed.", "", title);
        return;
    }
    setAndStoreLocalFileName(fileName, url);
    MessageBoxManager::showInfoPrompt("The local file has been changed successfully.", "", title);
}

std::string ConnectorEntry::resolveLocalFileName(const std::string& projectName, const std::string& url,
                                                 bool fileMustExist)
{
    const std::string fileName = knownLocalFileName(url);
    std::string problem;
    try {
        return m_manager.checkValidLocalFile(fileName, projectName, fileMustExist, problem) ? fileName : "";
    } catch (...) {
        // A cache without readable version information does not fit the project.
        return {};
    }
}

std::string ConnectorEntry::knownLocalFileName(const std::string& url)
{
    if (m_manager.getLocalFileName().empty())
        m_manager.setRecordedLocalFileName(requestLocalFileName(url));
    return m_manager.getLocalFileName();
}

bool ConnectorEntry::confirmLocalFile(const std::string& fileName, const std::string& projectName)
{
    if (m_manager.isLocalFileChosen())
        return true;
    bool holdsProject = false;
    try {
        m_manager.getCurrentVersion(fileName, projectName);
        holdsProject = true;
    } catch (const std::exception&) {
        // No cache of this project there, so nothing that this connector wrote.
    }
    if (!holdsProject) {
        const auto answer = MessageBoxManager::showWarningPrompt(
            "The link service names \"" + fileName +
                "\" as the local project file on this computer, but no version of the project has been kept there.\n"
                "Do you want the project's files to be written there?",
            "", "Get", MessageDialogCfg::Yes | MessageDialogCfg::No);
        if (answer != MessageDialogCfg::Yes)
            return false;
    }
    m_manager.setLocalFileName(fileName);
    return true;
}

std::string ConnectorEntry::requestLocalFileName(const std::string& url) const
{
    JsonDocument request;
    request.add("action", m_manager.texts().actionPrefix + "GetLocalFileName").add("Host.Name", hostName());
    return sendForAnswer(url, request);
}

std::string ConnectorEntry::requestSimpleFileName(const std::string& url) const
{
    JsonDocument request;
    request.add("action", m_manager.texts().actionPrefix + "GetSimpleFileName");
    return sendForAnswer(url, request);
}

void ConnectorEntry::setAndStoreLocalFileName(const std::string& fileName, const std::string& url)
{
    JsonDocument request;
    request.add("action", m_manager.texts().actionPrefix + "SetLocalFileName")
        .add("Host.Name", hostName())
        .add("File.Name", fileName);
    sendForAnswer(url, request);
    m_manager.setLocalFileName(fileName);
}

void ConnectorEntry::startWorker(const char* name, std::function<void()> step)
{
    std::thread([name = std::string("bv::toolBridge::") + name, step = std::move(step)] {
        catchAll(name, step);
    }).detach();
}

void ConnectorEntry::startLockedWorker(const char* name, const std::string& title, std::function<void()> step)
{
    try {
        startWorker(name, std::move(step));
    } catch (...) {
        WindowAPI::unlockUI();
        MessageBoxManager::showErrorPrompt(describeCurrentException(), "", title);
    }
}

} // namespace bv::toolBridge
