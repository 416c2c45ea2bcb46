#include "BVProjectHelper/Items/ProjectHelperBatchHelperProjectItem.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>

namespace {

void reportAs(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("BatchHelper", type, text);
    }
}

struct Batches {
    QString edit;
    QString build;
    QString test;
    QString clean;

    bool any() const { return !edit.isEmpty() || !build.isEmpty() || !test.isEmpty() || !clean.isEmpty(); }
};

/// The scripts among a folder's files; names are compared in lower case, and the last of a kind wins.
Batches findBatches(const QString& folder, bool* hasProjectFile)
{
    Batches batches;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString path = file.absoluteFilePath();
        const QString lower = path.toLower();
        const QString name = file.fileName().toLower();
        if (lower.endsWith(".sln") || lower.endsWith(".vcxproj") || lower.endsWith("cmakelists.txt")) {
            if (hasProjectFile) {
                *hasProjectFile = true;
            }
        } else if (name == "build.sh") {
            batches.build = path;
        } else if (name == "clean.sh") {
            batches.clean = path;
        } else if (name == "edit.sh") {
            batches.edit = path;
        } else if (name == "test.sh") {
            batches.test = path;
        }
    }
    return batches;
}

} // namespace

ProjectHelperBatchHelperProjectItem::ProjectHelperBatchHelperProjectItem(bv::TreeWidget* tree, QTreeWidgetItem* parent,
                                                                         const QString& name, const QString& folder)
    : ProjectHelperBatchHelperItem(tree, parent, name, folder)
{}

ProjectHelperBatchHelperProjectItem* ProjectHelperBatchHelperProjectItem::createFromFolder(
    bv::TreeWidget* tree, QTreeWidgetItem* parent, const QString& folder, uint64_t flags,
    ProjectHelperBatchHelperProjectItem* source, const QString& sharedScripts)
{
    bool hasProjectFile = false;
    Batches batches = findBatches(folder, &hasProjectFile);
    if (hasProjectFile && !batches.any() && !sharedScripts.isEmpty()) {
        batches = findBatches(sharedScripts, nullptr);
    }
    if (!hasProjectFile || !batches.any()) {
        return nullptr;
    }
    const QStringList parts = folder.split('/', Qt::SkipEmptyParts);
    QString name = parts.isEmpty() ? folder : parts.last();
    if ((flags & RemovePrefix) && name.startsWith("BV")) {
        name = name.mid(2);
    }
    auto* item = new ProjectHelperBatchHelperProjectItem(tree, parent, name, folder);
    item->m_flags = flags;
    item->m_sharedScripts = sharedScripts;
    item->m_editBatch = batches.edit;
    item->m_buildBatch = batches.build;
    item->m_testBatch = batches.test;
    item->m_cleanBatch = batches.clean;

    ProjectHelperBatchHelperProjectItem* target = source ? source : item;
    connect(createButton(tree, item, 2, "Edit", batches.edit), &QPushButton::clicked, target,
            &ProjectHelperBatchHelperProjectItem::slotEdit);
    connect(createButton(tree, item, 3, "Build", batches.build), &QPushButton::clicked, target,
            &ProjectHelperBatchHelperProjectItem::slotBuild);
    connect(createButton(tree, item, 4, "Rebuild", batches.build), &QPushButton::clicked, target,
            &ProjectHelperBatchHelperProjectItem::slotRebuild);
    connect(createButton(tree, item, 5, "Test", batches.test), &QPushButton::clicked, target,
            &ProjectHelperBatchHelperProjectItem::slotTest);
    connect(createButton(tree, item, 6, "Clean", batches.clean), &QPushButton::clicked, target,
            &ProjectHelperBatchHelperProjectItem::slotClean);
    return item;
}

ProjectHelperBatchHelperItem* ProjectHelperBatchHelperProjectItem::createFavourite(bv::TreeWidget* tree,
                                                                                   QTreeWidgetItem* parent)
{
    return createFromFolder(tree, parent, getFolder(), m_flags, this, m_sharedScripts);
}

void ProjectHelperBatchHelperProjectItem::runBatch(const QString& action, const QString& messageWord,
                                                   const QString& batch, const QStringList& arguments, bool detached,
                                                   bool reportBuild)
{
    const QString name = getName() + " - " + action;
    bool started = false;
    if (detached) {
        started = ScriptRunner::runDetached(name, batch, arguments, getFolder());
    } else if (ScriptRunner* runner = ScriptRunner::runScript(name, batch, arguments, getFolder(), true)) {
        started = true;
        if (reportBuild) {
            connect(runner, &ScriptRunner::finished, this, &ProjectHelperBatchHelperProjectItem::slotBuildFinished);
        }
    }
    if (started) {
        reportAs(bvtoolkit::APIInterface::Information, messageWord + " batch executed successfully: \"" + batch + "\"");
    } else {
        reportAs(bvtoolkit::APIInterface::Error, messageWord + " batch execution failed: \"" + batch + "\"");
    }
}

void ProjectHelperBatchHelperProjectItem::slotEdit()
{
    runBatch("Edit", "Edit", m_editBatch, {}, true, false);
}

void ProjectHelperBatchHelperProjectItem::slotBuild()
{
    runBatch("Build", "Build", m_buildBatch, {"BOTH", "BUILD"}, false, true);
}

void ProjectHelperBatchHelperProjectItem::slotRebuild()
{
    runBatch("Rebuild", "Rebuild", m_buildBatch, {"BOTH", "REBUILD"}, false, true);
}

void ProjectHelperBatchHelperProjectItem::slotTest()
{
    runBatch("Test", "Test", m_testBatch, {"--output-on-failure"}, false, false);
}

void ProjectHelperBatchHelperProjectItem::slotClean()
{
    runBatch("Clean", "Clear", m_cleanBatch, {}, false, false);
}

void ProjectHelperBatchHelperProjectItem::slotBuildFinished(int exitCode, QProcess::ExitStatus status)
{
    // A log left by an earlier build could tell of success; a failed script is a failed build.
    if (status != QProcess::NormalExit || exitCode != 0) {
        reportAs(bvtoolkit::APIInterface::Error, "Build Failed (exit code " + QString::number(exitCode) + ")");
        return;
    }
    for (const QString configuration : {"Debug", "Release"}) {
        const QString path = getFolder() + "/buildlog_" + configuration + ".txt";
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            reportAs(bvtoolkit::APIInterface::Warning, configuration + " build log not found: \"" + path + "\"");
            continue;
        }
        QTextStream stream(&file);
        QString last;
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            if (!line.isEmpty()) {
                last = line;
            }
        }
        if (last.contains("Build successful", Qt::CaseInsensitive)) {
            reportAs(bvtoolkit::APIInterface::Information, configuration + " Build Successful");
        } else {
            reportAs(bvtoolkit::APIInterface::Information, last);
            reportAs(bvtoolkit::APIInterface::Error, configuration + " Build Failed");
        }
    }
}
