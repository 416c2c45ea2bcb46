#pragma once

#include "BVCore/Project/ProjectCompareConfig.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVGui/Dialogs/DialogCfg.h"
#include "BVWidgets/Dialogs/Dialog.h"

class QHBoxLayout;

namespace bv {
class CheckBox;
class Label;
class ProjectOverviewWidget;
class PushButton;
class VersionGraphManager;
} // namespace bv

/// Three steps to a comparison of the open project with a version of another: the project, its version, and what
/// to compare.
class ProjectCompareSetupDialog : public bv::Dialog {
    Q_OBJECT

public:
    enum SetupState { SelectProject, SelectVersion, Summary };

    ProjectCompareSetupDialog(const bv::DialogCfg& config, QWidget* parent = nullptr);
    ~ProjectCompareSetupDialog() override;

    /// Results are compared only with the data.
    bv::ProjectCompareConfig createConfig() const;

    SetupState getState() const { return m_state; }
    bv::ProjectOverviewWidget& getProjectList() const { return *m_projects; }
    bv::VersionGraphManager& getVersionGraph() const { return *m_versions; }
    bv::CheckBox& getPropertiesBox() const { return *m_properties; }
    bv::CheckBox& getDataBox() const { return *m_data; }
    bv::CheckBox& getResultsBox() const { return *m_results; }
    bv::PushButton& getNextButton() const { return *m_next; }
    bv::PushButton& getBackButton() const { return *m_back; }
    bv::PushButton& getConfirmButton() const { return *m_confirm; }
    const std::string& getTargetVersion() const { return m_targetVersion; }
    QString getSummaryText(int label) const;

public Q_SLOTS:
    void refreshProjects();
    void slotBack();
    void slotNext();
    void slotConfirm();
    void updateButtonStates();
    void refreshVersionGraph();
    void updateSummary();
    void slotParseDataChanged();
    void slotParseResultsChanged();

private:
    QWidget* getCurrentViewWidget() const;
    void leaveStep();
    void enterStep(SetupState state);
    void switchToVersionSelection();

    SetupState m_state = SelectProject;
    QHBoxLayout* m_stepArea;
    bv::ProjectOverviewWidget* m_projects;
    bv::VersionGraphManager* m_versions;
    QWidget* m_summary;
    bv::Label* m_summaryLabels[4];
    bv::CheckBox* m_properties;
    bv::CheckBox* m_data;
    bv::CheckBox* m_results;
    bool m_rememberedResults = false;
    bv::ProjectInformation m_targetProject;
    std::string m_targetVersion;
    bv::PushButton* m_back;
    bv::PushButton* m_next;
    bv::PushButton* m_confirm;
};
