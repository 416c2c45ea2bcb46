#pragma once

#include "BVProjectHelper/Export.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <memory>

class ProjectHelperBatchHelper;

/// The project helper: the projects and scripts of a development tree, with buttons that run them.
class BV_PROJECT_HELPER_EXPORT ProjectHelper : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    ProjectHelper();
    ~ProjectHelper() override;

    QString getToolName() const override { return "Project Helper"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    ProjectHelperBatchHelper* getBatchHelper() const { return m_batchHelper.get(); }

public Q_SLOTS:
    void slotRefillBatches();

private:
    std::unique_ptr<ProjectHelperBatchHelper> m_batchHelper;
};
