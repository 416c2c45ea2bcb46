/*
 * Puts the batch helper's tree into the toolkit as a view and hands it the settings to restore and
 * save. runTool() creates the helper, so it has to run before restoreToolSettings(), which uses it
 * directly.
 */
#include "BVProjectHelper/ProjectHelper.h"
#include "BVProjectHelper/ProjectHelperBatchHelper.h"
#include "BVToolkitAPI/ToolWidgets.h"

ProjectHelper::ProjectHelper() = default;

// Defaulted here, where the helper's type is complete, as the unique_ptr needs.
ProjectHelper::~ProjectHelper() = default;

bool ProjectHelper::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    m_batchHelper = std::make_unique<ProjectHelperBatchHelper>();
    content.addView(createCentralWidgetView(m_batchHelper->getQWidget(), "Batch Helper"));
    return true;
}

void ProjectHelper::restoreToolSettings(QSettings& settings)
{
    m_batchHelper->restoreSettings(settings);
}

bool ProjectHelper::prepareToolShutdown(QSettings& settings)
{
    // The view, and the tree in it, may be gone already when the toolkit closes.
    if (m_batchHelper && m_batchHelper->getQWidget()) {
        m_batchHelper->saveSettings(settings);
    }
    return true;
}

void ProjectHelper::slotRefillBatches()
{
    if (m_batchHelper) {
        m_batchHelper->slotRefreshData();
    }
}
