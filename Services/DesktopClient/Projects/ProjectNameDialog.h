#pragma once

#include "BVWidgets/Dialogs/Dialog.h"

#include <string>

class ProjectManagement;

namespace bv {
class LineEdit;
}

/// Asks for the new name of a project and refuses names that cannot be used; the two dialogs below differ in what
/// they do about the name of an existing project.
class ProjectNameDialog : public bv::Dialog {
    Q_OBJECT

public:
    /// The name edit's text, as typed.
    std::string getProjectName() const;
    bv::LineEdit* getNameEdit() const { return m_name; }

public Q_SLOTS:
    void slotConfirm();

protected:
    ProjectNameDialog(const std::string& title, const std::string& originName, const QString& proposedName,
                      ProjectManagement& projects, QWidget* parent);

    /// Called for a name that differs from the origin: closes the dialog when the name may be used.
    virtual void confirmName(const std::string& name) = 0;
    void showWarning(const QString& title, const QString& text) const;

    std::string m_originName;
    ProjectManagement& m_projects;
    bv::LineEdit* m_name;
};

/// The new name of a renamed project, which no other project may have.
class RenameProjectDialog : public ProjectNameDialog {
    Q_OBJECT

public:
    RenameProjectDialog(const std::string& currentName, ProjectManagement& projects, QWidget* parent = nullptr);

protected:
    void confirmName(const std::string& name) override;
};

/// The name of a copy; an existing project of the user's own may be overwritten after a question.
class CopyProjectDialog : public ProjectNameDialog {
    Q_OBJECT

public:
    CopyProjectDialog(const std::string& originName, ProjectManagement& projects, QWidget* parent = nullptr);

protected:
    void confirmName(const std::string& name) override;
};
