#pragma once

#include "BVProjectHelper/Items/ProjectHelperBatchHelperItem.h"

#include <QProcess>

#include <cstdint>

/// A project folder with its edit, build, test and clean scripts. After a build it reports the outcome.
class BV_PROJECT_HELPER_EXPORT ProjectHelperBatchHelperProjectItem : public ProjectHelperBatchHelperItem {
    Q_OBJECT

public:
    enum ItemFlag : uint64_t { RemovePrefix = 0x1 };

    /// An item for a folder with a project file and at least one of "edit.sh", "build.sh", "test.sh" and
    /// "clean.sh"; none otherwise. A folder without scripts of its own takes those of the shared folder, when given.
    static ProjectHelperBatchHelperProjectItem* createFromFolder(bv::TreeWidget* tree, QTreeWidgetItem* parent,
                                                                 const QString& folder, uint64_t flags,
                                                                 ProjectHelperBatchHelperProjectItem* source,
                                                                 const QString& sharedScripts = {});

    void forgetFavourite(ProjectHelperBatchHelperItem*) override {}
    ProjectHelperBatchHelperItem* createFavourite(bv::TreeWidget* tree, QTreeWidgetItem* parent) override;

    const QString& getBuildBatch() const { return m_buildBatch; }
    const QString& getTestBatch() const { return m_testBatch; }

public Q_SLOTS:
    void slotBuild();
    void slotRebuild();
    void slotClean();
    void slotEdit();
    void slotTest();
    /// The outcome of a build: a failure by its exit code, else what the build logs end with.
    void slotBuildFinished(int exitCode, QProcess::ExitStatus status);

private:
    ProjectHelperBatchHelperProjectItem(bv::TreeWidget* tree, QTreeWidgetItem* parent, const QString& name,
                                        const QString& folder);
    void runBatch(const QString& action, const QString& messageWord, const QString& batch, const QStringList& arguments,
                  bool detached, bool reportBuild);

    uint64_t m_flags = 0;
    QString m_sharedScripts;
    QString m_editBatch;
    QString m_buildBatch;
    QString m_testBatch;
    QString m_cleanBatch;
};
