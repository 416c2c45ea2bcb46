#include "BVProjectHelper/Items/ProjectHelperBatchHelperCustomItem.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ScriptRunner.h"

#include <QPushButton>

namespace {

void report(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("BatchHelper", type, text);
    }
}

} // namespace

ProjectHelperBatchHelperCustomItem::ProjectHelperBatchHelperCustomItem(bv::TreeWidget* tree, QTreeWidgetItem* parent,
                                                                       const QString& name, const QString& filePath)
    : ProjectHelperBatchHelperItem(tree, parent, name, filePath)
{}

ProjectHelperBatchHelperCustomItem*
ProjectHelperBatchHelperCustomItem::create(bv::TreeWidget* tree, QTreeWidgetItem* parent,
                                           ProjectHelperBatchHelperCustomItem* source, const QString& name,
                                           const QString& filePath, const QStringList& arguments, bool shellMode)
{
    auto* item = new ProjectHelperBatchHelperCustomItem(tree, parent, name, filePath);
    item->m_arguments = arguments;
    item->m_shellMode = shellMode;
    ProjectHelperBatchHelperCustomItem* target = source ? source : item;
    if (shellMode) {
        item->m_runButton = createButton(tree, item, 2, "Run Detached", filePath);
        connect(item->m_runButton, &QPushButton::clicked, target, &ProjectHelperBatchHelperCustomItem::slotRunDetached);
    } else {
        item->m_runButton = createButton(tree, item, 2, "Run", filePath);
        connect(item->m_runButton, &QPushButton::clicked, target, &ProjectHelperBatchHelperCustomItem::slotRun);
        item->m_stopButton = createButton(tree, item, 3, "Stop", filePath);
        item->m_stopButton->setToolTip("Stop script execution");
        connect(item->m_stopButton, &QPushButton::clicked, target, &ProjectHelperBatchHelperCustomItem::slotStop);
    }
    item->m_runButton->setEnabled(true);
    if (item->m_stopButton) {
        item->m_stopButton->setEnabled(false);
    }
    return item;
}

void ProjectHelperBatchHelperCustomItem::forgetFavourite(ProjectHelperBatchHelperItem* copy)
{
    auto* script = dynamic_cast<ProjectHelperBatchHelperCustomItem*>(copy);
    if (!script) {
        return;
    }
    if (m_copyRunButton == script->m_runButton) {
        m_copyRunButton = nullptr;
    }
    if (m_copyStopButton == script->m_stopButton) {
        m_copyStopButton = nullptr;
    }
}

ProjectHelperBatchHelperItem* ProjectHelperBatchHelperCustomItem::createFavourite(bv::TreeWidget* tree,
                                                                                  QTreeWidgetItem* parent)
{
    ProjectHelperBatchHelperCustomItem* copy = create(tree, parent, this, getName(), getPath(), {}, m_shellMode);
    m_copyRunButton = copy->m_runButton;
    m_copyStopButton = copy->m_stopButton;
    setRunningState(isRunning());
    return copy;
}

void ProjectHelperBatchHelperCustomItem::setRunningState(bool running)
{
    for (QPushButton* run : {m_runButton, m_copyRunButton.data()}) {
        if (run) {
            run->setEnabled(!running);
        }
    }
    for (QPushButton* stop : {m_stopButton, m_copyStopButton.data()}) {
        if (stop) {
            stop->setEnabled(running);
        }
    }
}

void ProjectHelperBatchHelperCustomItem::slotRun()
{
    if (m_runner) {
        report(bvtoolkit::APIInterface::Warning, "Script is already running: \"" + getName() + "\"");
        return;
    }
    const QString command = m_arguments.isEmpty() ? getPath() : getPath() + " " + m_arguments.join(' ');
    ScriptRunner* runner = ScriptRunner::runScript(getName(), getPath(), m_arguments, getFolder(), true);
    if (!runner) {
        report(bvtoolkit::APIInterface::Error, "Script execution failed: \"" + command + "\"");
        return;
    }
    m_runner = runner;
    setRunningState(true);
    connect(runner, &ScriptRunner::finished, this, &ProjectHelperBatchHelperCustomItem::slotRunnerFinished);
    report(bvtoolkit::APIInterface::Information, "Script executed successfully: \"" + command + "\"");
}

void ProjectHelperBatchHelperCustomItem::slotRunnerFinished()
{
    if (m_runner) {
        disconnect(m_runner, &ScriptRunner::finished, this, &ProjectHelperBatchHelperCustomItem::slotRunnerFinished);
    }
    m_runner = nullptr;
    setRunningState(false);
}

void ProjectHelperBatchHelperCustomItem::slotStop()
{
    if (m_runner) {
        disconnect(m_runner, &ScriptRunner::finished, this, &ProjectHelperBatchHelperCustomItem::slotRunnerFinished);
        m_runner->stop();
        m_runner = nullptr;
    }
    setRunningState(false);
}

void ProjectHelperBatchHelperCustomItem::slotRunDetached()
{
    if (m_runner) {
        report(bvtoolkit::APIInterface::Warning, "Script is already running: \"" + getName() + "\"");
        return;
    }
    if (ScriptRunner::runDetached(getName(), getPath(), m_arguments, getFolder())) {
        report(bvtoolkit::APIInterface::Information, "Detached script executed successfully: \"" + getPath() + "\"");
    } else {
        report(bvtoolkit::APIInterface::Error, "Detached script execution failed: \"" + getPath() + "\"");
    }
}
