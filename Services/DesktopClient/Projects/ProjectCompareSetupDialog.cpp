#include "DesktopClient/Projects/ProjectCompareSetupDialog.h"

#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Versions/VersionGraph.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/ProjectOverviewWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr char indent[] = "    ";

} // namespace

ProjectCompareSetupDialog::ProjectCompareSetupDialog(const bv::DialogCfg& config, QWidget* parent)
    : bv::Dialog(config, parent), m_stepArea(new QHBoxLayout), m_projects(new bv::ProjectOverviewWidget),
      m_versions(new bv::VersionGraphManager), m_summary(new QWidget), m_properties(new bv::CheckBox),
      m_data(new bv::CheckBox), m_results(new bv::CheckBox), m_back(new bv::PushButton("Back")),
      m_next(new bv::PushButton("Next")), m_confirm(new bv::PushButton("Confirm"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_stepArea, 1);

    auto* summaryLayout = new QVBoxLayout(m_summary);
    auto* names = new QGridLayout;
    names->setColumnStretch(1, 1);
    for (bv::Label*& label : m_summaryLabels)
        label = new bv::Label;
    for (int version : {0, 2}) {
        m_summaryLabels[version]->setText(indent);
        QFont font = m_summaryLabels[version]->font();
        font.setItalic(true);
        m_summaryLabels[version]->setFont(font);
    }
    names->addWidget(new bv::Label("Comparing"), 0, 0);
    names->addWidget(m_summaryLabels[0], 1, 0);
    names->addWidget(m_summaryLabels[1], 1, 1);
    names->addWidget(new bv::Label("with"), 2, 0);
    names->addWidget(m_summaryLabels[2], 3, 0);
    names->addWidget(m_summaryLabels[3], 3, 1);
    summaryLayout->addLayout(names);
    auto* choices = new QGridLayout;
    const std::pair<const char*, bv::CheckBox*> rows[] = {
        {"Compare Properties", m_properties}, {"Compare Data", m_data}, {"Compare Results", m_results}};
    for (int row = 0; row < 3; row++) {
        choices->addWidget(new bv::Label(rows[row].first), row, 0);
        choices->addWidget(rows[row].second, row, 1);
    }
    m_results->setEnabled(false);
    summaryLayout->addLayout(choices);
    summaryLayout->addStretch(1);
    m_summary->setVisible(false);
    m_versions->getQWidget()->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    connect(m_projects, &bv::ProjectOverviewWidget::selectionChanged, this, [this] {
        const std::list<bv::ProjectInformation> selected = m_projects->getSelectedProjects();
        if (selected.empty())
            m_targetProject = {};
        else if (selected.size() == 1)
            m_targetProject = selected.front();
        else
            BV_LOG_AS("ProjectCompareSetupDialog::{ctor}::<lambda_1>::operator ()", bv::ERROR_LOG, "Invalid selection");
        updateButtonStates();
    });
    connect(m_projects, &bv::ProjectOverviewWidget::projectOpenRequested, this,
            [this](const bv::ProjectInformation& project) {
                m_targetProject = project;
                QMetaObject::invokeMethod(this, &ProjectCompareSetupDialog::slotNext, Qt::QueuedConnection);
            });
    connect(m_versions->getGraph(), &bv::VersionGraph::versionSelected, this, [this](const std::string& name) {
        m_targetVersion = name;
        updateButtonStates();
    });
    connect(m_versions->getGraph(), &bv::VersionGraph::versionActivateRequest, this, [this](const std::string& name) {
        m_targetVersion = name;
        m_versions->getGraph()->selectVersion(name);
        updateButtonStates();
        QMetaObject::invokeMethod(this, &ProjectCompareSetupDialog::slotNext, Qt::QueuedConnection);
    });
    connect(m_data, &QCheckBox::stateChanged, this, &ProjectCompareSetupDialog::slotParseDataChanged);
    connect(m_results, &QCheckBox::stateChanged, this, &ProjectCompareSetupDialog::slotParseResultsChanged);
    connect(m_back, &QPushButton::clicked, this, &ProjectCompareSetupDialog::slotBack);
    connect(m_next, &QPushButton::clicked, this, &ProjectCompareSetupDialog::slotNext);
    connect(m_confirm, &QPushButton::clicked, this, &ProjectCompareSetupDialog::slotConfirm);

    m_projects->setMultiSelectionEnabled(false);
    m_stepArea->addWidget(m_projects, 1);
    refreshProjects();
}

ProjectCompareSetupDialog::~ProjectCompareSetupDialog()
{
    // The steps that are not shown have no parent; the version graph's widget goes with its manager.
    for (QWidget* step : {static_cast<QWidget*>(m_projects), m_summary})
        if (!step->parent())
            delete step;
    delete m_versions;
}

bv::ProjectCompareConfig ProjectCompareSetupDialog::createConfig() const
{
    bv::ProjectCompareConfig config;
    config.setTargetProjectName(m_targetProject.getProjectName());
    config.setTargetProjectVersion(m_targetVersion);
    config.setFlag(bv::ProjectCompareConfig::CompareProperties, m_properties->isChecked());
    config.setFlag(bv::ProjectCompareConfig::CompareData, m_data->isChecked());
    config.setFlag(bv::ProjectCompareConfig::CompareResults, m_data->isChecked() && m_results->isChecked());
    return config;
}

QString ProjectCompareSetupDialog::getSummaryText(int label) const
{
    return m_summaryLabels[label]->text();
}

void ProjectCompareSetupDialog::refreshProjects()
{
    m_targetProject = {};
    m_targetVersion.clear();
    m_projects->refreshProjects();
    updateButtonStates();
}

QWidget* ProjectCompareSetupDialog::getCurrentViewWidget() const
{
    switch (m_state) {
    case SelectProject: return m_projects;
    case SelectVersion: return m_versions->getQWidget();
    case Summary: return m_summary;
    }
    BV_LOG_ERROR("Unknown dialog state (" << int(m_state) << ")");
    return nullptr;
}

void ProjectCompareSetupDialog::leaveStep()
{
    if (QWidget* step = getCurrentViewWidget()) {
        m_stepArea->removeWidget(step);
        step->setParent(nullptr);
        step->setVisible(false);
    }
}

void ProjectCompareSetupDialog::enterStep(SetupState state)
{
    m_state = state;
    if (QWidget* step = getCurrentViewWidget()) {
        m_stepArea->addWidget(step, 1);
        step->setVisible(true);
    }
}

void ProjectCompareSetupDialog::switchToVersionSelection()
{
    if (m_state == SelectVersion)
        return;
    leaveStep();
    m_state = SelectVersion;
    refreshVersionGraph();
    enterStep(SelectVersion);
    updateButtonStates();
}

void ProjectCompareSetupDialog::slotNext()
{
    switch (m_state) {
    case SelectProject: switchToVersionSelection(); break;
    case SelectVersion:
        leaveStep();
        m_state = Summary;
        updateSummary();
        enterStep(Summary);
        break;
    case Summary: BV_LOG_ERROR("Invalid button state"); break;
    default: BV_LOG_ERROR("Unknown dialog state (" << int(m_state) << ")"); break;
    }
    updateButtonStates();
}

void ProjectCompareSetupDialog::slotBack()
{
    switch (m_state) {
    case SelectProject: BV_LOG_ERROR("Invalid button state"); break;
    case SelectVersion:
        leaveStep();
        enterStep(SelectProject);
        break;
    case Summary: switchToVersionSelection(); break;
    default: BV_LOG_ERROR("Unknown dialog state (" << int(m_state) << ")"); break;
    }
    updateButtonStates();
}

void ProjectCompareSetupDialog::slotConfirm()
{
    if (m_state == Summary)
        closeOk();
    else
        BV_LOG_ERROR("Invalid button state");
}

void ProjectCompareSetupDialog::updateButtonStates()
{
    switch (m_state) {
    case SelectProject:
        m_back->setEnabled(false);
        m_next->setEnabled(!m_targetProject.getProjectName().empty());
        m_confirm->setEnabled(false);
        break;
    case SelectVersion:
        m_back->setEnabled(true);
        m_next->setEnabled(!m_targetVersion.empty());
        m_confirm->setEnabled(false);
        break;
    case Summary:
        m_back->setEnabled(true);
        m_next->setEnabled(false);
        m_confirm->setEnabled(true);
        break;
    default: BV_LOG_ERROR("Unknown dialog state (" << int(m_state) << ")"); break;
    }
}

void ProjectCompareSetupDialog::refreshVersionGraph()
{
    m_targetVersion.clear();
    const std::string& name = m_targetProject.getProjectName();
    if (name.empty()) {
        BV_LOG_ERROR("No project selected");
        return;
    }
    bv::JsonDocument request;
    request.add("action", std::string(bv::actions::modelSession::GetVersionGraph)).add("Project.Name", name);
    std::string reply;
    bv::CommunicationAPI::sendExecuteToService(bv::BasicServiceInformation("Model"), request.toJson(), reply);
    const bv::ReturnMessage message = bv::ReturnMessage::fromJson(reply);
    bv::JsonDocument graph;
    graph.parse(message.getWhat());
    if (!message.isOk() || !graph.IsObject()) {
        BV_LOG_ERROR("Failed to get version graph for project \"" << name << "\": " << message.getWhat());
        return;
    }
    bv::VersionGraphCfg config;
    config.setFromJsonObject(graph.getConstObject());
    m_versions->setupConfig(std::move(config));
    updateButtonStates();
}

void ProjectCompareSetupDialog::updateSummary()
{
    const auto versionText = [](const std::string& version) {
        return QString(indent) + (version.empty() ? QString() : QString::fromStdString("(version: " + version + ")"));
    };
    AppBase& client = AppBase::instance();
    m_summaryLabels[0]->setText(versionText(client.getActiveVersion().value_or(std::string())));
    m_summaryLabels[1]->setText(QString::fromStdString(client.getCurrentProjectInfo().getProjectName()));
    m_summaryLabels[2]->setText(versionText(m_targetVersion));
    m_summaryLabels[3]->setText(QString::fromStdString(m_targetProject.getProjectName()));
}

void ProjectCompareSetupDialog::slotParseDataChanged()
{
    if (!m_data->isChecked()) {
        m_rememberedResults = m_results->isChecked();
        const QSignalBlocker blocker(m_results);
        m_results->setChecked(false);
        m_results->setEnabled(false);
    } else {
        m_results->setEnabled(true);
        const QSignalBlocker blocker(m_results);
        m_results->setChecked(m_rememberedResults);
    }
}

void ProjectCompareSetupDialog::slotParseResultsChanged()
{
    if (m_data->isChecked())
        m_rememberedResults = m_results->isChecked();
}
