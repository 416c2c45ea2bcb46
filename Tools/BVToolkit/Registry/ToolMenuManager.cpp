#include "BVToolkit/Registry/ToolMenuManager.h"

#include "BVToolkit/Application/AppBase.h"

#include <QSettings>

ToolMenuManager::ToolMenuManager(const QString& toolName) : QMenu(toolName), m_toolName(toolName)
{
    m_runAction = addAction("Run");
    m_autorunAction = addAction("Autorun");
    addSeparator();
    m_autorunAction->setCheckable(true);

    bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface();
    const bool autorun = api && api->createSettingsInstance()->value(autorunKey(toolName), false).toBool();
    m_autorunAction->setChecked(autorun);

    connect(m_runAction, &QAction::triggered, this, &ToolMenuManager::slotRun);
    connect(m_autorunAction, &QAction::triggered, this, &ToolMenuManager::slotAutorun);

    if (autorun) {
        if (AppBase::instance()->getNoAutoStart()) {
            api->log("ToolMenu", bvtoolkit::APIInterface::Warning,
                     "Tool autorun ignored { \"ToolName\": " + toolName + "\" }");
        } else {
            QMetaObject::invokeMethod(this, &ToolMenuManager::slotRun, Qt::QueuedConnection);
        }
    }
}

void ToolMenuManager::slotRun()
{
    m_runAction->setEnabled(false);
    Q_EMIT runRequested();
}

void ToolMenuManager::slotAutorun(bool autorun)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->createSettingsInstance()->setValue(autorunKey(m_toolName), autorun);
    }
    Q_EMIT autorunChanged(autorun);
}
