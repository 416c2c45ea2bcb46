// Copying and renaming the project selected on the start page.

#include "BVCore/Logging/Log.h"
#include "DesktopClient/Accounts/UserManagement.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/ProjectNameDialog.h"

#include <QRandomGenerator>

namespace {

constexpr char c_copyTitle[] = "Copy Project";
constexpr char c_renameTitle[] = "Rename Project";

/// The name that the user gives the project in the dialog, which refuses an empty one; empty when he cancels.
template <class NameDialog>
std::string askProjectName(const std::string& project, ProjectManagement& projects, QWidget* parent)
{
    NameDialog dialog(project, projects, parent);
    return dialog.showDialog() == bv::Dialog::Ok ? dialog.getProjectName() : std::string();
}

} // namespace

void AppBase::slotCopyProject()
{
    constexpr const char* origin = "AppBase::slotCopyProject";
    const std::string source = singleSelectedProject(origin);
    if (source.empty())
        return;
    ProjectManagement projects(m_loginData);
    const std::string target =
        askProjectName<CopyProjectDialog>(source, projects, m_welcomeScreen ? m_welcomeScreen : mainWindow());
    if (target.empty())
        return;

    // The dialog has asked about an overwrite; meanwhile the name may have been taken or the project opened.
    bool isOwner = false;
    const bool exists = projects.projectExists(target, isOwner);
    if (exists && !isOwner) {
        showMessagePrompt(c_copyTitle,
                          "The project \"" + source + "\" could not be copied to \"" + target +
                              "\".\n\nA project of that name exists, and only its owner may overwrite it.",
                          {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        return;
    }
    if (exists && isOpenedAnywhere(target, c_copyTitle))
        return;

    // An overwritten project goes only once its copy is complete, under a name of its own until then.
    const std::string copyName =
        exists ? target + " (copy " + QString::number(QRandomGenerator::global()->generate(), 16).toStdString() + ")"
               : target;
    const std::string notCopied = "The project \"" + source + "\" could not be copied to \"" + target + "\".";
    std::string failure;
    if (!projects.copyProject(source, copyName)) {
        failure = projects.describeRefusal(notCopied);
    } else if (exists && !(projects.deleteProject(target) && projects.renameProject(copyName, target))) {
        // The reason is taken before the copy is removed again, which is a request of its own.
        failure = projects.describeRefusal(notCopied);
        projects.deleteProject(copyName);
    }
    if (!failure.empty()) {
        showMessagePrompt(c_copyTitle, failure, {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        slotRefreshProjectOverivew();
        return;
    }

    UserManagement users(m_loginData);
    if (users.checkConnection()) {
        users.addRecentProject(target);
        slotRefreshProjectOverivew();
    } else {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to connect");
    }
    slotDisplayStateMessage(QString::fromStdString("The project \"" + source + "\" was copied to \"" + target + "\"."),
                            stateMessageTime);
}

void AppBase::slotRenameProject()
{
    constexpr const char* origin = "AppBase::slotRenameProject";
    const std::string oldName = singleSelectedProject(origin);
    if (oldName.empty())
        return;
    ProjectManagement projects(m_loginData);
    const std::string newName =
        askProjectName<RenameProjectDialog>(oldName, projects, m_welcomeScreen ? m_welcomeScreen : mainWindow());
    if (newName.empty())
        return;

    bool isOwner = false;
    if (projects.projectExists(newName, isOwner)) {
        showMessagePrompt(c_renameTitle,
                          "The project \"" + oldName + "\" could not be renamed to \"" + newName +
                              "\".\n\nA project of that name exists already.",
                          {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        return;
    }
    const bool wasOpen = oldName == m_currentProjectInfo.getProjectName();
    if (!wasOpen) {
        if (isOpenedAnywhere(oldName, c_renameTitle))
            return;
    } else {
        // The open project closes for the rename, and its changes are the user's to keep.
        if (!askToSaveProject(c_renameTitle))
            return;
        closeOpenProjectUnsaved();
        waitUntilReleased(oldName);
    }

    const bool renamed = projects.renameProject(oldName, newName);
    if (!renamed)
        showMessagePrompt(
            c_renameTitle,
            projects.describeRefusal("The project \"" + oldName + "\" could not be renamed to \"" + newName + "\"."),
            {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
    else {
        UserManagement users(m_loginData);
        if (!users.checkConnection())
            BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to establish connection");
        users.addRecentProject(newName);
        users.removeRecentProject(oldName);
        slotDisplayStateMessage(
            QString::fromStdString("The project \"" + oldName + "\" was renamed to \"" + newName + "\"."),
            stateMessageTime);
    }

    // The project that was open is open again, under whichever name it now has.
    if (wasOpen)
        slotOpenSpecificProject(QString::fromStdString(renamed ? newName : oldName), {});
    slotRefreshProjectOverivew();
}
