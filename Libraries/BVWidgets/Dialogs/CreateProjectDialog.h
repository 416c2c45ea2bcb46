#pragma once

#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "BVWidgets/Dialogs/Dialog.h"

#include <vector>

class QListWidget;

namespace bv {

class CreateProjectDialogEntry;
class Label;
class LineEdit;

/// Asks for the template and the name of a new project. "Create" only sends `createProject`: the caller closes it.
class BV_WIDGETS_EXPORT CreateProjectDialog : public Dialog {
    Q_OBJECT

public:
    explicit CreateProjectDialog(QWidget* parent = nullptr);

    /// Appends the user's own templates, then the built-in ones.
    void setProjectTemplates(const std::list<ProjectTemplateInformation>& templates);

    /// An empty name stands for the type's built-in template.
    void selectProjectType(const std::string& type, const std::string& templateName);

    void setCurrentProjectName(const QString& name);
    std::string getProjectName() const;

    /// Both are empty without a selection.
    std::string getProjectType() const;
    std::string getTemplateName(bool emptyIfDefault) const;

Q_SIGNALS:
    void createProject(const QString& projectName, const std::string& projectType, const std::string& projectTemplate);

protected:
    /// Lets Up and Down in the name move through the templates.
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void slotShowInfo();
    void slotSearch();
    void slotCreate();
    void slotCheckCreateEnabledState();

private:
    QWidget* createTemplateBrowser();
    void addSeparator();
    void moveProjectTypeSelection(bool down);
    const ProjectTemplateInformation* getSelectedTemplate() const;

    LineEdit* m_searchEdit;
    QListWidget* m_list;
    Label* m_infoLabel;
    LineEdit* m_nameEdit;
    PushButton* m_createButton;
    std::vector<CreateProjectDialogEntry*> m_entries;
};

} // namespace bv
