#include "BVCore/Logging/Log.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <thread>

namespace {

constexpr const char* projectFileFilter = "*.bvproj ;; All files (*.*)";

/// Calls a slot of the application object on the main thread, with copies of the arguments.
template <typename... Arguments>
void queue(AppBase& application, const char* slot, const Arguments&... arguments)
{
    QMetaObject::invokeMethod(&application, slot, Qt::QueuedConnection, arguments...);
}

} // namespace

void AppBase::slotExportProject()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    const QStringList selected = accounts ? accounts->getStartPageSelectedProjects() : QStringList();
    if (selected.size() != 1) {
        BV_LOG_ERROR("Invalid selection");
        return;
    }
    lockWholeUi(true);
    QFileDialog dialog(mainWindow(), "Export Project To File",
                       bv::FileDialogFolder::proposed(selected.front(), "bvproj"), projectFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("bvproj");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        lockWholeUi(false);
        return;
    }
    bv::FileDialogFolder::chosen(dialog.selectedFiles().front());
    std::thread(&AppBase::exportProjectWorker, this, selected.front().toStdString(),
                dialog.selectedFiles().front().toStdString())
        .detach();
}

void AppBase::importProjectFromFile()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return;
    lockWholeUi(true);
    const QString path = QFileDialog::getOpenFileName(nullptr, "Import Project From File", bv::FileDialogFolder::get(),
                                                      projectFileFilter);
    if (path.isEmpty()) {
        lockWholeUi(false);
        return;
    }
    bv::FileDialogFolder::chosen(path);

    const std::optional<std::string> name = chooseFreeProjectName(
        // All but the last suffix: "Version 2.1.bvproj" was the project "Version 2.1".
        QFileInfo(path).completeBaseName().toStdString(), [&](const std::string& candidate, bool& failed) {
            return accounts->projectExists(m_loginData, candidate, failed);
        });
    if (!name) {
        lockWholeUi(false);
        showMessagePrompt("Import Project From File", "The projects of the server could not be listed.", {},
                          bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        return;
    }
    std::thread(&AppBase::importProjectWorker, this, *name, m_loginData.userName, path.toStdString()).detach();
}

std::optional<std::string>
AppBase::chooseFreeProjectName(const std::string& baseName,
                               const std::function<bool(const std::string& name, bool& failed)>& exists)
{
    std::string name = baseName;
    for (int counter = 1;; ++counter) {
        bool failed = false;
        const bool taken = exists(name, failed);
        if (failed)
            return std::nullopt;
        if (!taken)
            return name;
        name = baseName + "_" + std::to_string(counter);
    }
}

void AppBase::exportProjectWorker(std::string projectName, std::string filePath)
{
    const QString title = "Exporting project";
    queue(*this, "slotSetProgressBarVisibility", Q_ARG(QString, title), Q_ARG(bool, true), Q_ARG(bool, false));
    queue(*this, "slotSetProgressBarValue", Q_ARG(int, 0));
    std::string error;
    try {
        error = AccountsInterface::instance()->exportProject(m_loginData, projectName, filePath, this);
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    queue(*this, "slotSetProgressBarVisibility", Q_ARG(QString, title), Q_ARG(bool, false), Q_ARG(bool, false));
    queue(*this, "slotLockUI", Q_ARG(bool, false));
    if (!error.empty())
        queue(*this, "slotShowErrorPrompt", Q_ARG(QString, "Export Project To File"),
              Q_ARG(QString, QString::fromStdString(error)), Q_ARG(QString, QString()));
    else
        queue(*this, "slotShowInfoPrompt", Q_ARG(QString, "Export Project To File"),
              Q_ARG(QString, QString::fromStdString("Project exported successfully: " + filePath)),
              Q_ARG(QString, QString()));
}

void AppBase::importProjectWorker(std::string projectName, std::string userName, std::string filePath)
{
    AccountsInterface& accounts = *AccountsInterface::instance();
    const QString title = "Importing project";
    queue(*this, "slotSetProgressBarVisibility", Q_ARG(QString, title), Q_ARG(bool, true), Q_ARG(bool, false));
    queue(*this, "slotSetProgressBarValue", Q_ARG(int, 0));

    // The name may have been taken since it was chosen: only a project that this import made is removed again.
    bool failed = false;
    const bool existedBefore = accounts.projectExists(m_loginData, projectName, failed) || failed;
    std::string error;
    try {
        error = existedBefore ? "The project \"" + projectName + "\" exists already."
                              : accounts.importProject(m_loginData, projectName, userName, filePath, this);
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    queue(*this, "slotSetProgressBarVisibility", Q_ARG(QString, title), Q_ARG(bool, false), Q_ARG(bool, false));
    queue(*this, "slotLockUI", Q_ARG(bool, false));

    if (!error.empty()) {
        std::string refusal;
        if (!existedBefore)
            accounts.deleteProject(m_loginData, projectName, refusal);
        queue(*this, "slotShowErrorPrompt", Q_ARG(QString, "Import Project From File"),
              Q_ARG(QString, QString::fromStdString(error)), Q_ARG(QString, QString()));
        return;
    }
    accounts.addRecentProject(m_loginData, projectName);
    queue(*this, "refreshWelcomeScreen");
    queue(*this, "slotShowInfoPrompt", Q_ARG(QString, "Import Project From File"),
          Q_ARG(QString, QString::fromStdString("Project imported successfully: " + projectName)),
          Q_ARG(QString, QString()));
}

void AppBase::slotOpenSpecificProject(const QString& projectName, const QString& version)
{
    if (!m_session) {
        showMessagePrompt("Open Project", "Projects cannot be opened: this client has no session component.", {},
                          bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        return;
    }
    m_session->openProject(projectName.toStdString(), version.toStdString());
}
