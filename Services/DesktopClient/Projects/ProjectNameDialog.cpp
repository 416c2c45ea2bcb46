/*
 * Asks for a project name and keeps the dialog open until the name is acceptable or the user
 * cancels. slotConfirm makes the checks that renaming and copying share, then passes the name to
 * the derived class's confirmName, which asks the credential service whether it is taken and
 * closes the dialog if it may be used. Nothing is renamed, copied or deleted here; the caller
 * reads the name with getProjectName and acts on it.
 */
#include "DesktopClient/Projects/ProjectNameDialog.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Projects/ProjectManagement.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

// The controls are made without a parent; the layouts hand them to the dialog, which then deletes
// them. The ProjectManagement is kept by reference and must outlive the dialog.
ProjectNameDialog::ProjectNameDialog(const std::string& title, const std::string& originName,
                                     const QString& proposedName, ProjectManagement& projects, QWidget* parent)
    : bv::Dialog(parent), m_originName(originName), m_projects(projects), m_name(new bv::LineEdit(proposedName))
{
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new bv::Label("New Name:"));
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    auto* buttons = new QHBoxLayout;
    auto* confirm = new bv::PushButton("Confirm");
    auto* cancel = new bv::PushButton("Cancel");
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addStretch(1);

    setWindowTitle(QString::fromStdString(title + " (" + originName + ")"));
    setWindowIcon(bv::IconManager::getApplicationIcon());
    // Room for a long name, and the whole name in the tool tip when it is longer still.
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 50);
    // Set by hand once, since textChanged reports later edits but not the text given at
    // construction.
    m_name->setToolTip(proposedName);
    connect(m_name, &QLineEdit::textChanged, m_name, &QLineEdit::setToolTip);
    setMinimumWidth(200);
    connect(confirm, &QPushButton::clicked, this, &ProjectNameDialog::slotConfirm);
    connect(cancel, &QPushButton::clicked, this, &ProjectNameDialog::closeCancel);
}

std::string ProjectNameDialog::getProjectName() const
{
    return m_name->text().toStdString();
}

void ProjectNameDialog::showWarning(const QString& title, const QString& text) const
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_name,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.exec();
}

void ProjectNameDialog::slotConfirm()
{
    const std::string name = getProjectName();
    // The comparison is exact: for the origin "Bridge", the name "bridge" or one with a trailing
    // blank passes on to the next checks.
    if (name == m_originName) {
        showWarning("Invalid Name",
                    "The new project name must be different from the origin name. Please choose a different name.");
        return;
    }
    // The client takes an empty name for no open project, so no project may be called so.
    if (name.empty()) {
        showWarning("Invalid Name", "The project name must not be empty.");
        return;
    }
    confirmName(name);
}

RenameProjectDialog::RenameProjectDialog(const std::string& currentName, ProjectManagement& projects, QWidget* parent)
    : ProjectNameDialog("Rename project", currentName, QString::fromStdString(currentName), projects, parent)
{}

void RenameProjectDialog::confirmName(const std::string& name)
{
    bool isOwner = false;
    // projectExists demands the ownership flag, but it plays no part here: a rename may not
    // replace even the user's own project.
    if (m_projects.projectExists(name, isOwner)) {
        showWarning("Invalid Name", "A project with the new name already exists.\nPlease choose another unique name.");
        return;
    }
    closeOk();
}

// The origin "Bridge" proposes "Bridge - copy", which already differs from the origin and can be
// confirmed as it stands.
CopyProjectDialog::CopyProjectDialog(const std::string& originName, ProjectManagement& projects, QWidget* parent)
    : ProjectNameDialog("Copy project", originName, QString::fromStdString(originName + " - copy"), projects, parent)
{}

void CopyProjectDialog::confirmName(const std::string& name)
{
    bool isOwner = false;
    // A free name is accepted at once, another user's project is refused, and the user's own leads
    // to the question below.
    if (!m_projects.projectExists(name, isOwner)) {
        closeOk();
        return;
    }
    if (!isOwner) {
        showWarning("Project already exists", "A project with the new name already exists and cannot be overwritten. "
                                              "\nPlease choose another name for the new project.");
        return;
    }
    QMessageBox question(QMessageBox::Warning, "Project already exists",
                         "A project with the new name already exists. Do you want to overwrite the existing "
                         "project?\n\nPlease note that this operation cannot be undone!",
                         QMessageBox::Yes | QMessageBox::Cancel, m_name, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Yes merely accepts the name. The existing project is still there, and createProject refuses
    // a taken name, so the caller has to remove it before copying. After Cancel the dialog stays
    // open for another name.
    if (question.exec() == QMessageBox::Yes)
        closeOk();
}
