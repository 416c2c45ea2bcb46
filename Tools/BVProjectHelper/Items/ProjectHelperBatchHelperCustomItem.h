#pragma once

#include "BVProjectHelper/Items/ProjectHelperBatchHelperItem.h"

#include "BVToolkitAPI/ScriptRunner.h"

#include <QPointer>
#include <QProcess>
#include <QStringList>

/// A script of the development tree: run with its output in the toolkit's output, or opened on its own.
class BV_PROJECT_HELPER_EXPORT ProjectHelperBatchHelperCustomItem : public ProjectHelperBatchHelperItem {
    Q_OBJECT

public:
    /// With a source item, the buttons act on the source item.
    static ProjectHelperBatchHelperCustomItem* create(bv::TreeWidget* tree, QTreeWidgetItem* parent,
                                                      ProjectHelperBatchHelperCustomItem* source, const QString& name,
                                                      const QString& filePath, const QStringList& arguments,
                                                      bool shellMode);

    void forgetFavourite(ProjectHelperBatchHelperItem* copy) override;
    ProjectHelperBatchHelperItem* createFavourite(bv::TreeWidget* tree, QTreeWidgetItem* parent) override;

    void setRunningState(bool running);
    bool isRunning() const { return m_runner != nullptr; }
    QPushButton* getRunButton() const { return m_runButton; }

public Q_SLOTS:
    void slotRun();
    void slotStop();
    void slotRunDetached();
    void slotRunnerFinished();

private:
    ProjectHelperBatchHelperCustomItem(bv::TreeWidget* tree, QTreeWidgetItem* parent, const QString& name,
                                       const QString& filePath);

    QPointer<ScriptRunner> m_runner;
    QPushButton* m_runButton = nullptr;
    QPointer<QPushButton> m_copyRunButton;
    QPushButton* m_stopButton = nullptr;
    QPointer<QPushButton> m_copyStopButton;
    bool m_shellMode = false;
    QStringList m_arguments;
};
