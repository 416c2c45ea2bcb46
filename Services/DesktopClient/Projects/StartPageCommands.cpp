#include "DesktopClient/Projects/StartPageCommands.h"

#include "BVCore/Logging/Log.h"
#include "DesktopClient/Accounts/UserManagement.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/WelcomeWidget.h"

#include <QMessageBox>

namespace {

void showCommandError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

namespace StartPageCommands {

void deleteProjects(WelcomeWidget& page, const LoginData& login, QWidget* parent)
{
    const std::list<bv::ProjectInformation> selected = page.getSelectedProjects();
    if (selected.empty())
        return;
    QString names;
    for (const bv::ProjectInformation& project : selected)
        names += "\n" + QString::fromStdString(project.getProjectName());
    QMessageBox question(QMessageBox::Warning, "Delete Project",
                         "Do you really want to delete these projects?\n" + names +
                             "\n\nPlease note that this operation cannot be undone!",
                         QMessageBox::Yes | QMessageBox::Cancel, parent);
    if (question.exec() != QMessageBox::Yes)
        return;

    page.getOverview().stopPreviewWorker();
    ProjectManagement projects(login);
    UserManagement users(login);
    QString failed;
    for (const bv::ProjectInformation& project : selected) {
        if (projects.deleteProject(project.getProjectName()))
            users.removeRecentProject(project.getProjectName());
        else
            failed += "\n" + QString::fromStdString(project.getProjectName());
    }
    if (!failed.isEmpty())
        showCommandError(parent, "Delete Project", "These projects could not be deleted:\n" + failed);
    page.slotRefreshProjectList();
}

} // namespace StartPageCommands
