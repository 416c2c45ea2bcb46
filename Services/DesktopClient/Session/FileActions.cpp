#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVWidgets/Base/TemporaryDir.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/FileImport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

namespace keys = bv::keys::ui;

namespace {

/// zlib cannot inflate a stream more than about 1032-fold, so a longer announcement is a lie.
constexpr uint64_t c_maximumRatio = 1100;
constexpr uint64_t c_maximumContent = uint64_t(4) << 30;

std::string normalPath(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return std::filesystem::weakly_canonical(absolute, ignored).lexically_normal().string();
}

/// Inflates content that a service sent; throws when it does not inflate to exactly the announced length.
std::string inflate(const std::string& base64, uint64_t announcedLength)
{
    const uint64_t bound = std::min<uint64_t>(c_maximumContent, (base64.size() * 3 / 4 + 64) * c_maximumRatio);
    if (announcedLength > bound)
        throw std::runtime_error("The announced length of " + std::to_string(announcedLength) +
                                 " bytes cannot be the content's");
    std::string data = bv::String::decompressBase64(base64, announcedLength);
    if (data.size() != announcedLength)
        throw std::runtime_error("The content holds " + std::to_string(data.size()) + " bytes instead of " +
                                 std::to_string(announcedLength));
    return data;
}

/// Files that run or start something when they are opened.
bool startsSomething(const QString& fileName)
{
    static const std::array<const char*, 24> suffixes = {
        "desktop", "sh",  "bash", "zsh", "csh", "ksh", "fish", "py",  "pyw", "pl",  "rb",  "php",
        "js",      "jar", "exe",  "bat", "cmd", "com", "msi",  "ps1", "vbs", "run", "bin", "appimage"};
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const char* known) { return suffix == known; });
}

} // namespace

void ExternalServicesComponent::handleSelectFileForStoring(bv::JsonDocument& action)
{
    const QString title = QString::fromStdString(bv::json::getString(action, keys::DialogTitle));
    const std::string mask = bv::json::getString(action, keys::FileMask);
    const std::string callback = bv::json::getString(action, keys::CallbackAction);
    const std::string senderUrl = bv::json::getString(action, keys::SenderUrl);
    m_actionProfiler.ignoreCurrent();

    const QString path =
        QFileDialog::getSaveFileName(nullptr, title, bv::FileDialogFolder::get(), QString::fromStdString(mask));
    if (path.isEmpty())
        return;
    bv::FileDialogFolder::chosen(path);
    // Content of a service is written only where the user chose to store it.
    m_chosenSavePaths.insert(normalPath(path.toStdString()));
    bv::JsonDocument answer;
    answer.add(bv::keys::Action, callback).add(keys::FileName, path.toStdString()).add(keys::FileMask, mask);
    std::string ignored;
    sendRelayedRequest(EXECUTE, senderUrl, answer, ignored);
}

void ExternalServicesComponent::handleSaveFileContent(bv::JsonDocument& action)
{
    const std::string title = bv::json::getString(action, keys::DialogTitle);
    const std::string path = bv::json::getString(action, keys::FileName);
    const std::string content = bv::json::getString(action, keys::FileContent);
    const uint64_t length = bv::json::getUInt64(action, keys::FileUncompressedLength, 0);

    if (!m_chosenSavePaths.contains(normalPath(path))) {
        BV_LOG_ERROR("Refused to write \"" + path + "\", which the user did not choose for storing");
        showError(title, "A service asked to write a file that was not chosen for it.", path);
        return;
    }
    try {
        const std::string data = inflate(content, length);
        bv::FileSystem::replaceFile(path, data);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to save \"" + path + "\": " + error.what());
        showError(title, "The file could not be saved.\nFile: \"" + path + "\"", error.what());
        return;
    }
    m_owner.slotShowInfoPrompt(QString::fromStdString(title),
                               QString::fromStdString("The file has been successfully saved.\nFile: \"" + path + "\""),
                               {});
}

void ExternalServicesComponent::handleOpenRawFile(bv::JsonDocument& action)
{
    if (!m_temporaryFolder)
        m_temporaryFolder = std::make_unique<bv::TemporaryDir>();
    if (!m_temporaryFolder->isValid()) {
        BV_LOG_ERROR("Failed to create temporary folder for session");
        // The next file tries again, once the cause (a full disk, a missing right) may be gone.
        m_temporaryFolder.reset();
        return;
    }
    const std::string entity = bv::json::getString(action, "Model.Entities.Name");
    const std::string originalName = bv::json::getString(action, keys::FileName);
    const std::string type = bv::json::getString(action, "File.Type");
    const std::string content = bv::json::getString(action, keys::FileContent);
    const uint64_t length = bv::json::getUInt64(action, keys::FileUncompressedLength, 0);

    // A name from a message never leaves the folder: only its last component counts.
    QString fileName = QFileInfo(QString::fromStdString(originalName)).fileName();
    if (!type.empty() && !fileName.endsWith(QString::fromStdString("." + type)))
        fileName += QString::fromStdString("." + type);
    if (fileName.isEmpty() || fileName == "." || fileName == "..") {
        BV_LOG_ERROR("The file of \"" + entity + "\" has no usable name");
        return;
    }
    std::string data;
    try {
        data = inflate(content, length);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("The file of \"" + entity + "\" cannot be opened: " + error.what());
        return;
    }
    if (!m_temporaryFolder->addFile(entity, fileName, QByteArray::fromStdString(data), true))
        return;
    const QString filePath = m_temporaryFolder->getFileEntry(entity).filePath;

    if (startsSomething(fileName) &&
        m_owner.showMessagePrompt(
            "Open File",
            "The file \"" + fileName.toStdString() + "\" may run a program when it is opened. Open it anyway?", {},
            bv::MessageDialogCfg::Question,
            bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No}) !=
            bv::MessageDialogCfg::Yes) {
        m_temporaryFolder->removeFile(entity);
        return;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(filePath))) {
        m_owner.appendInfoMessage("Opened file \"" + filePath + "\"\n");
        return;
    }
    BV_LOG_ERROR("Failed to open temporary file \"" + filePath.toStdString() + "\" with associated application");
    m_temporaryFolder->removeFile(entity);
}

void ExternalServicesComponent::handleRequestFileForReading(bv::JsonDocument& action)
{
    m_actionProfiler.ignoreCurrent();
    const QString title = QString::fromStdString(bv::json::getString(action, keys::DialogTitle));
    FileImportRequest request;
    request.fileMask = bv::json::getString(action, keys::FileMask);
    request.callbackAction = bv::json::getString(action, keys::CallbackAction);
    request.senderUrl = bv::json::getString(action, keys::SenderUrl);
    if (bv::json::exists(action, keys::LoadContent))
        request.loadContent = bv::json::getBool(action, keys::LoadContent);
    const bool several = bv::json::exists(action, keys::LoadMultiple) && bv::json::getBool(action, keys::LoadMultiple);
    if (bv::json::exists(action, keys::Info))
        request.info = bv::json::getString(action, keys::Info);
    request.collectionName = m_owner.getCurrentProjectInfo().getCollectionName();

    const QString mask = QString::fromStdString(request.fileMask);
    QStringList paths;
    if (several)
        paths = QFileDialog::getOpenFileNames(nullptr, title, bv::FileDialogFolder::get(), mask);
    else if (const QString path = QFileDialog::getOpenFileName(nullptr, title, bv::FileDialogFolder::get(), mask);
             !path.isEmpty())
        paths.push_back(path);
    if (paths.isEmpty())
        return;
    bv::FileDialogFolder::chosen(paths.front());

    m_owner.slotLockUI(true);
    if (several)
        m_owner.appendInfoMessage("Import of " + QString::number(paths.size()) + " file(s): ");
    QPointer<ExternalServicesComponent> self(this);
    AppBase* owner = &m_owner;
    std::thread([self, owner, paths, several, request] {
        const auto started = std::chrono::steady_clock::now();
        std::string answer;
        const std::function<void(int, int)> progress = [owner](int done, int total) {
            QMetaObject::invokeMethod(owner, "slotSetProgressBarValue", Qt::QueuedConnection,
                                      Q_ARG(int, static_cast<int>(done * 100.0 / total + 0.5)));
        };
        const bool showsProgress = several && request.loadContent;
        if (showsProgress)
            QMetaObject::invokeMethod(owner, "slotSetProgressBarVisibility", Qt::QueuedConnection,
                                      Q_ARG(QString, "Importing files"), Q_ARG(bool, true), Q_ARG(bool, false));
        try {
            answer = FileImport::importFiles(paths, several, request,
                                             showsProgress ? progress : std::function<void(int, int)>());
        } catch (const std::exception& error) {
            BV_LOG_ERROR(std::string("Exception during file import: ") + error.what());
        } catch (...) {
            BV_LOG_ERROR("Unknown exception during file import.");
        }
        if (showsProgress)
            QMetaObject::invokeMethod(owner, "slotSetProgressBarVisibility", Qt::QueuedConnection,
                                      Q_ARG(QString, QString()), Q_ARG(bool, false), Q_ARG(bool, false));
        if (several)
            QMetaObject::invokeMethod(
                owner, "appendInfoMessage", Qt::QueuedConnection,
                Q_ARG(QString, QString::fromStdString(
                                   TimeFormatter::formatDuration(std::chrono::steady_clock::now() - started) + "\n")));
        const std::string url = answer.empty() ? std::string() : request.senderUrl;
        QMetaObject::invokeMethod(
            self, [self, url, answer] { self->slotImportFileWorkerCompleted(url, answer); }, Qt::QueuedConnection);
    }).detach();
}

void ExternalServicesComponent::slotImportFileWorkerCompleted(const std::string& receiverUrl,
                                                              const std::string& message)
{
    m_owner.slotLockUI(false);
    if (receiverUrl.empty() || message.empty())
        return;
    std::string ignored;
    sendRelayedRequest(EXECUTE, receiverUrl, message, ignored);
}
