#include "DesktopClient/Projects/SelectProjectDialog.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/ProjectOverviewWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SelectProjectDialog::SelectProjectDialog(const bv::DialogCfg& config, QWidget* parent)
    : bv::Dialog(config, parent), m_overview(new bv::ProjectOverviewWidget), m_toggle(new bv::ToolButton),
      m_confirm(new bv::PushButton("Confirm"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_overview, 1);
    m_overview->setMultiSelectionEnabled(false);
    m_overview->setViewMode(AppBase::instance().getProjectOverviewViewMode() == bv::ProjectOverviewWidget::List
                                ? bv::ProjectOverviewWidget::List
                                : bv::ProjectOverviewWidget::Tree);
    m_overview->refreshProjects();
    m_overview->updateFilterOptions();

    auto* buttons = new QHBoxLayout;
    m_toggle->setFixedSize(24, 24);
    buttons->addWidget(m_toggle);
    buttons->addWidget(new bv::Label, 1);
    auto* cancel = new bv::PushButton("Cancel");
    m_confirm->setEnabled(false);
    buttons->addWidget(m_confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    updateToggleViewModeButton();
    slotSelectionChanged();

    setMinimumSize(800, 600);
    resize(1024, 600);
    connect(m_toggle, &QToolButton::clicked, this, &SelectProjectDialog::slotToggleViewMode);
    connect(m_confirm, &QPushButton::clicked, this, &SelectProjectDialog::slotConfirm);
    connect(cancel, &QPushButton::clicked, this, &SelectProjectDialog::closeCancel);
    connect(m_overview, &bv::ProjectOverviewWidget::selectionChanged, this, &SelectProjectDialog::slotSelectionChanged);
    connect(m_overview, &bv::ProjectOverviewWidget::projectOpenRequested, this,
            &SelectProjectDialog::slotOpenRequested);
}

bv::ProjectInformation SelectProjectDialog::getSelectedProject() const
{
    const std::list<bv::ProjectInformation> selected = m_overview->getSelectedProjects();
    if (selected.empty()) {
        BV_LOG_ERROR("No project selected");
        return {};
    }
    return selected.front();
}

void SelectProjectDialog::slotConfirm()
{
    if (m_overview->getSelectedProjects().size() == 1)
        closeOk();
}

void SelectProjectDialog::slotSelectionChanged()
{
    m_confirm->setEnabled(!m_overview->getSelectedProjects().empty());
}

void SelectProjectDialog::slotToggleViewMode()
{
    switch (m_overview->getViewMode()) {
    case bv::ProjectOverviewWidget::Tree: m_overview->setViewMode(bv::ProjectOverviewWidget::List); break;
    case bv::ProjectOverviewWidget::List: m_overview->setViewMode(bv::ProjectOverviewWidget::Tree); break;
    default: BV_LOG_ERROR("Invalid ViewMode (" << int(m_overview->getViewMode()) << ")"); break;
    }
    updateToggleViewModeButton();
}

void SelectProjectDialog::updateToggleViewModeButton()
{
    switch (m_overview->getViewMode()) {
    case bv::ProjectOverviewWidget::Tree:
        m_toggle->setIcon(bv::IconManager::getIcon("Button/ListView.png"));
        m_toggle->setToolTip("Switch to List View");
        break;
    case bv::ProjectOverviewWidget::List:
        m_toggle->setIcon(bv::IconManager::getIcon("Button/TreeView.png"));
        m_toggle->setToolTip("Switch to Tree View");
        break;
    default: BV_LOG_ERROR("Invalid ViewMode (" << int(m_overview->getViewMode()) << ")"); break;
    }
}
