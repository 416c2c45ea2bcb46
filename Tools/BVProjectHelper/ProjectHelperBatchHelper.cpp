/*
 * Builds a tree of projects and scripts from a root folder and keeps a Favourites branch in step
 * with the check marks. refreshTree() empties the tree, fills it from disk and applies the state
 * saved as JSON, in which items are known by their text path. Check marks outside Favourites are
 * the source of truth, and updateFavourites() derives the copies from them. Code that changes many
 * items blocks the tree's signals first, since itemChanged leads back into updateFavourites().
 */
#include "BVProjectHelper/ProjectHelperBatchHelper.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonText.h"
#include "BVProjectHelper/Items/ProjectHelperBatchHelperCustomItem.h"
#include "BVProjectHelper/Items/ProjectHelperBatchHelperProjectItem.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSettings>
#include <QTreeWidgetItemIterator>

namespace {

constexpr char rootPathKey[] = "ProjectHelper.BatchHelper.RootPath";
// Holds a JSON object with two arrays of item paths, "Expanded" and "Checked".
constexpr char treeDataKey[] = "ProjectHelper.BatchHelper.TreeData";

void report(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("BatchHelper", type, text);
    }
}

// A missing member, one that is no array, or a document that is no object gives an empty list;
// entries that are no strings are skipped. Damaged settings thus restore less instead of failing.
QStringList readStrings(const bv::JsonDocument& document, const char* member)
{
    QStringList strings;
    if (!document.IsObject() || !document.HasMember(member) || !document[member].IsArray()) {
        return strings;
    }
    for (const auto& value : document[member].GetArray()) {
        if (value.IsString()) {
            strings.append(QString::fromUtf8(value.GetString(), static_cast<qsizetype>(value.GetStringLength())));
        }
    }
    return strings;
}

} // namespace

const std::vector<ProjectHelperBatchHelper::GeneralScript>& ProjectHelperBatchHelper::generalScripts()
{
    // The scripts of the development tree are shell scripts; those that build, clean and test everything are the
    // checkout's own.
    static const std::vector<GeneralScript> scripts = {
        {"Edit Python Module", "/PythonScripting/BravinePython/edit.sh", "", true},
        {"Build All", "/scripts/project/BuildAll.sh", "", false},
        {"Build Documentation", "/Scripts/BuildAndTest/BuildDocumentation.sh", "", false},
        {"Build Sphinx Documentation", "/Documentation/Developer/build.sh", "", false},
        {"Edit Sphinx Documentation (VSCode)", "/Documentation/Developer/EditInVsCode.sh", "", true},
        {"Open Sphinx Documentation", "/Documentation/Developer/_build/html/index.html", "", true},
        {"Bravine VSCode", "/Scripts/VSCode/BravineVSCode.sh", "", true},
        {"Clean All", "/scripts/project/CleanAll.sh", "", false},
        {"Create Deployment", "/Scripts/BuildAndTest/CreateDeployment.sh", "", true},
        {"Create Frontend Installer", "/Scripts/BuildAndTest/CreateFrontendInstaller.sh", "", false},
        {"Rebuild All", "/scripts/project/RebuildAll.sh", "", false},
        {"Shutdown All", "/Scripts/BuildAndTest/ShutdownAll.sh", "", true},
        {"Test All", "/scripts/project/TestAll.sh", "", false},
        {"Update Deployment", "/Scripts/BuildAndTest/UpdateDeploymentLibrariesOnly.sh", "", true},
        {"FHU: Check for headers to update", "/Scripts/Other/UpdateFileHeaders.sh", "--dry", false},
        {"FHU: Update files", "/Scripts/Other/UpdateFileHeaders.sh", "--notifychangeonly", false},
        {"FHU: Update files (Verbouse)", "/Scripts/Other/UpdateFileHeaders.sh", "", false},
        {"Update Python Module Constants", "/Scripts/Other/UpdatePythonModuleConstants.sh", "", false},
    };
    return scripts;
}

ProjectHelperBatchHelper::ProjectHelperBatchHelper() : m_root(new QWidget)
{
    auto* layout = new QVBoxLayout(m_root.get());
    auto* row = new QHBoxLayout;
    row->addWidget(new bv::Label("Root path:"));
    m_rootPath = new bv::LineEdit;
    row->addWidget(m_rootPath, 1);
    auto* refresh = new bv::PushButton("Refresh");
    row->addWidget(refresh);
    layout->addLayout(row);
    connect(refresh, &QPushButton::clicked, this, &ProjectHelperBatchHelper::slotRefreshData);

    m_filter = new bv::TreeWidgetFilter(m_root.get());
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_filter->setParent(this);
    layout->addWidget(m_filter->getQWidget(), 1);
    bv::TreeWidget* tree = getTree();
    connect(tree, &QTreeWidget::itemChanged, this, &ProjectHelperBatchHelper::slotItemChanged);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &ProjectHelperBatchHelper::slotItemDoubleClicked);
    tree->setColumnCount(8);
    tree->setHeaderLabels({"Name", "", "", "", "", "", "", ""});
    for (int column = 0; column < 7; ++column) {
        tree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    tree->header()->setStretchLastSection(true);
}

ProjectHelperBatchHelper::~ProjectHelperBatchHelper() = default;

bv::TreeWidget* ProjectHelperBatchHelper::getTree() const
{
    return m_filter->getTreeWidget();
}

// Deleting the items also deletes Favourites, so the pointer has to go with them;
// updateFavourites() and liesInFavourites() cope with null.
void ProjectHelperBatchHelper::clear()
{
    getTree()->clear();
    m_favourites = nullptr;
}

// The state has to be saved while the old tree still stands, because refreshTree() empties it and
// reads the state back from the settings. Without a toolkit interface, check marks and expansion
// are lost.
void ProjectHelperBatchHelper::slotRefreshData()
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        if (const std::shared_ptr<QSettings> settings = api->createSettingsInstance()) {
            saveTreeState(*settings);
        }
    }
    refreshTree();
}

void ProjectHelperBatchHelper::refreshTree()
{
    clear();
    QString root = m_rootPath->text();
    if (root.isEmpty()) {
        return;
    }
    // Brings the path to forward slashes without a trailing one, as later paths are made by
    // appending to it: "C:\dev\" becomes "C:/dev", and "/" becomes empty, which still yields
    // "/Libraries".
    root.replace('\\', '/');
    while (root.endsWith('/')) {
        root.chop(1);
    }
    bv::TreeWidget* tree = getTree();
    // Filling the tree would otherwise fire itemChanged for half-built branches and update the
    // favourites again and again.
    const QSignalBlocker blocker(tree);
    m_favourites = new bv::TreeWidgetItem;
    m_favourites->setText(0, "Favourites");
    m_favourites->setIcon(0, bv::IconManager::getIcon("Tree/Favorite.png"));
    tree->addTopLevelItem(m_favourites);
    addCategory(root, "Tree/Library.png", "Libraries", true);
    addCategory(root, "Tree/Service.png", "Services", false);
    addCategory(root, "Tree/Tool.png", "Tools", false);
    // General has to be the last top-level item when addGeneralItems() runs, as that is how it is
    // found there.
    auto* general = new bv::TreeWidgetItem;
    general->setText(0, "General");
    general->setIcon(0, bv::IconManager::getIcon("Tree/Text.png"));
    general->setFlags(Qt::ItemIsEnabled);
    tree->addTopLevelItem(general);
    general->setExpanded(true);
    addGeneralItems(root);
    // Hides the empty Favourites item even if no saved state follows.
    updateFavourites();

    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        if (const std::shared_ptr<QSettings> settings = api->createSettingsInstance()) {
            const QByteArray data = settings->value(treeDataKey).toByteArray();
            if (!data.isEmpty()) {
                restoreTreeState(data);
            }
        }
    }
}

// Offers each direct subfolder of the named folder to createFromFolder(), which adds nothing for
// one that is no project. With removePrefix, BVCore under Libraries shows as "Core", while BVModel
// under Services keeps its name. A missing folder leaves the category empty.
void ProjectHelperBatchHelper::addCategory(const QString& root, const QString& iconPath, const QString& name,
                                           bool removePrefix)
{
    auto* category = new bv::TreeWidgetItem;
    category->setText(0, name);
    category->setIcon(0, bv::IconManager::getIcon(iconPath));
    category->setFlags(Qt::ItemIsEnabled);
    getTree()->addTopLevelItem(category);
    // Projects of the checkout that bring no scripts of their own build with the checkout's shared ones.
    const QString shared = root + "/scripts/project";
    const QString sharedScripts = QFileInfo(shared).isDir() ? shared : QString();
    const QDir folder(root + "/" + name);
    // Sorted, so that the tree reads the same on every file system.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QString path = entry.filePath().replace('\\', '/');
        if (!path.endsWith('/')) {
            path += '/';
        }
        ProjectHelperBatchHelperProjectItem::createFromFolder(
            getTree(), category, path,
            removePrefix ? uint64_t(ProjectHelperBatchHelperProjectItem::RemovePrefix) : uint64_t(0), nullptr,
            sharedScripts);
    }
    category->setExpanded(true);
}

// Adds an item for each table entry whose script exists under the root; a missing one costs a
// warning and leaves no item. The target is the last top-level item, which refreshTree() has just
// added as General.
void ProjectHelperBatchHelper::addGeneralItems(const QString& root)
{
    QTreeWidgetItem* general = getTree()->topLevelItem(getTree()->topLevelItemCount() - 1);
    for (const GeneralScript& script : generalScripts()) {
        const QString file = root + script.relativePath;
        if (!QFileInfo::exists(file)) {
            report(bvtoolkit::APIInterface::Warning, "Batch file not found: \"" + file + "\"");
            continue;
        }
        // The text goes in as a single argument and isn't split at spaces: "--dry" gives a list of
        // one, an empty text an empty list.
        const QString arguments = script.arguments;
        ProjectHelperBatchHelperCustomItem::create(getTree(), general, nullptr, script.name, file,
                                                   arguments.isEmpty() ? QStringList() : QStringList{arguments},
                                                   script.shellMode);
    }
}

// Walks up from the item itself, so the Favourites item counts as lying in Favourites. With no
// Favourites item the answer is false.
bool ProjectHelperBatchHelper::liesInFavourites(const QTreeWidgetItem* item) const
{
    for (const QTreeWidgetItem* parent = item; parent; parent = parent->parent()) {
        if (parent == m_favourites) {
            return true;
        }
    }
    return false;
}

// Brings the copies in line with the check marks: first drops those whose source is gone or
// unchecked, then adds one for each checked helper item that has none. Repeating it without a
// change adds nothing, so callers needn't know what changed.
void ProjectHelperBatchHelper::updateFavourites()
{
    if (!m_favourites) {
        return;
    }
    const QSignalBlocker blocker(getTree());
    removeStaleFavourites(m_favourites);
    auto* favourites = static_cast<bv::TreeWidgetItem*>(m_favourites);
    // Asked for after the stale copies are deleted, so no pointer in the list refers to one of
    // them.
    for (QTreeWidgetItem* checked : getTree()->getCheckedItems()) {
        auto* item = dynamic_cast<ProjectHelperBatchHelperItem*>(checked);
        if (!item || liesInFavourites(item)) {
            continue;
        }
        // A copy sits below Favourites at the same path as its source: "General/Build All" is
        // looked up as "Favourites/General/Build All".
        if (favourites->hasChild(item->getTreeWidgetItemPath('/', 0), '/', 0)) {
            continue;
        }
        QTreeWidgetItem* container = m_favourites;
        if (QTreeWidgetItem* parent = checked->parent()) {
            bv::TreeWidgetItem* named = getOrCreateFavouritesContainer(parent->text(0));
            named->setIcon(0, parent->icon(0));
            container = named;
        }
        item->addFavouriteCopy(getTree(), container);
    }
    m_favourites->setHidden(m_favourites->childCount() == 0);
    if (m_favourites->childCount() > 0) {
        for (int i = 0; i < m_favourites->childCount(); ++i) {
            sortChildrenRecursive(m_favourites->child(i));
        }
        m_favourites->sortChildren(0, Qt::AscendingOrder);
    }
}

// Deletes copies without a checked source, then containers left empty. A partly checked source
// keeps its copy. The index moves on only past a child that stays, since takeChild() shifts the
// next one into its place.
void ProjectHelperBatchHelper::removeStaleFavourites(QTreeWidgetItem* item)
{
    for (int index = 0; index < item->childCount();) {
        QTreeWidgetItem* child = item->child(index);
        if (auto* copy = dynamic_cast<ProjectHelperBatchHelperItem*>(child)) {
            QTreeWidgetItem* source = getTree()->findItem(copy->getSourcePath(), '/');
            if (source && source->checkState(0) != Qt::Unchecked) {
                ++index;
                continue;
            }
            copy->setHidden(true);
            // The source is told while the copy still exists. If the source has vanished, the cast
            // gives null and there is nobody to tell.
            if (auto* sourceItem = dynamic_cast<ProjectHelperBatchHelperItem*>(source)) {
                sourceItem->forgetFavourite(copy);
            }
            delete item->takeChild(index);
            continue;
        }
        removeStaleFavourites(child);
        if (child->childCount() == 0) {
            delete item->takeChild(index);
            continue;
        }
        ++index;
    }
}

// Finds the container by its text or creates it. A helper item of the same name can't serve as
// one: it is reported and the search goes on.
bv::TreeWidgetItem* ProjectHelperBatchHelper::getOrCreateFavouritesContainer(const QString& name)
{
    for (int i = 0; i < m_favourites->childCount(); ++i) {
        QTreeWidgetItem* child = m_favourites->child(i);
        if (child->text(0) != name) {
            continue;
        }
        if (auto* container = dynamic_cast<bv::TreeWidgetItem*>(child);
            container && !dynamic_cast<ProjectHelperBatchHelperItem*>(child)) {
            return container;
        }
        report(bvtoolkit::APIInterface::Error, "Invalid favourites container item found \"" + name + "\"");
    }
    auto* container = new bv::TreeWidgetItem;
    container->setText(0, name);
    container->setFlags(Qt::ItemIsEnabled);
    m_favourites->addChild(container);
    // Only works once the item is in the tree, so it follows addChild().
    container->setExpanded(true);
    return container;
}

void ProjectHelperBatchHelper::sortChildrenRecursive(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        sortChildrenRecursive(item->child(i));
    }
    item->sortChildren(0, Qt::AscendingOrder);
}

// Copies carry no check mark of their own: checking one is undone at once, with signals blocked so
// that the reset doesn't come back here. Outside Favourites, checking and unchecking alike lead to
// updateFavourites(), which works out the difference.
void ProjectHelperBatchHelper::slotItemChanged(QTreeWidgetItem* item, int)
{
    if (!item || !item->parent()) {
        return;
    }
    const QSignalBlocker blocker(getTree());
    const bool inFavourites = liesInFavourites(item);
    if (item->checkState(0) == Qt::Checked) {
        if (inFavourites) {
            item->setCheckState(0, Qt::Unchecked);
        } else {
            updateFavourites();
        }
    } else if (!inFavourites) {
        updateFavourites();
    }
}

// Toggles a check mark, for a copy that of its source. As a copy exists for a checked source, a
// double click on it normally ends the favourite.
void ProjectHelperBatchHelper::slotItemDoubleClicked(QTreeWidgetItem* item, int)
{
    if (!item || !item->parent()) {
        return;
    }
    QTreeWidgetItem* target = item;
    if (liesInFavourites(item)) {
        auto* copy = dynamic_cast<ProjectHelperBatchHelperItem*>(item);
        if (!copy) {
            return;
        }
        target = getTree()->findItem(copy->getSourcePath(), '/');
        if (!target) {
            report(bvtoolkit::APIInterface::Error, "Original item for favourite not found: " + copy->getSourcePath());
            return;
        }
    }
    // Signals stay on here: itemChanged reaches slotItemChanged(), which adds or deletes the copy.
    // If the double-clicked item was the copy, it may be deleted by this line and mustn't be used
    // afterwards.
    target->setCheckState(0, target->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ProjectHelperBatchHelper::collectTreeState(QTreeWidgetItem* item, QStringList& expanded,
                                                QStringList& checked) const
{
    if (auto* treeItem = dynamic_cast<bv::TreeWidgetItem*>(item)) {
        const QString path = treeItem->getTreeWidgetItemPath('/', 0);
        if (item->isExpanded()) {
            expanded.append(path);
        }
        if (item->checkState(0) == Qt::Checked) {
            checked.append(path);
        }
    }
    for (int i = 0; i < item->childCount(); ++i) {
        collectTreeState(item->child(i), expanded, checked);
    }
}

// Records items by path, since pointers end with each rebuild; a checked Build All is stored as
// "General/Build All".
void ProjectHelperBatchHelper::saveTreeState(QSettings& settings)
{
    QStringList expanded;
    QStringList checked;
    bv::TreeWidget* tree = getTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        collectTreeState(tree->topLevelItem(i), expanded, checked);
    }
    bv::JsonDocument document;
    const auto toArray = [&document](const QStringList& paths) {
        rapidjson::Value array(rapidjson::kArrayType);
        for (const QString& path : paths) {
            const QByteArray text = path.toUtf8();
            // The allocator overload copies the text, which is needed because the byte array ends
            // with this pass of the loop.
            array.PushBack(rapidjson::Value(text.constData(), static_cast<rapidjson::SizeType>(text.size()),
                                            document.GetAllocator()),
                           document.GetAllocator());
        }
        return array;
    };
    document.AddMember("Expanded", toArray(expanded), document.GetAllocator());
    document.AddMember("Checked", toArray(checked), document.GetAllocator());
    settings.setValue(treeDataKey, QByteArray::fromStdString(document.toJson()));
}

// The order counts: check marks first, then the copies made from them, then expansion, as a saved
// path such as "Favourites/General" exists only once the copies do. Paths without an item are
// skipped, and data that can't be parsed leaves the tree as it is.
void ProjectHelperBatchHelper::restoreTreeState(const QByteArray& data)
{
    bv::JsonDocument document;
    const rapidjson::ParseResult result = document.parse(data.toStdString());
    if (!result || !document.IsObject()) {
        report(bvtoolkit::APIInterface::Error,
               "Failed to parse tree data: " + QString::fromStdString(result ? std::string("the data is no object")
                                                                             : bv::json::toErrorString(result.Code())));
        return;
    }
    bv::TreeWidget* tree = getTree();
    {
        // Blocked so that the favourites are updated once after the loop instead of once per item.
        const QSignalBlocker blocker(tree);
        for (const QString& path : readStrings(document, "Checked")) {
            QTreeWidgetItem* item = tree->findItem(path, '/');
            if (item && item->parent()) {
                item->setCheckState(0, Qt::Checked);
            }
        }
    }
    updateFavourites();
    // Only expanded paths are saved, and a fresh tree has its categories open, so everything is
    // closed before the saved ones are opened.
    tree->collapseAll();
    const QSignalBlocker blocker(tree);
    for (const QString& path : readStrings(document, "Expanded")) {
        if (QTreeWidgetItem* item = tree->findItem(path, '/')) {
            item->setExpanded(true);
        }
    }
}

void ProjectHelperBatchHelper::restoreSettings(QSettings& settings)
{
    QString root = settings.value(rootPathKey, QString()).toString();
    if (root.isEmpty()) {
        root = QString::fromStdString(bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT"));
    }
    m_rootPath->setText(root);
    // Calls refreshTree() and not slotRefreshData(), which would first save the still empty tree
    // over the stored state.
    refreshTree();
}

void ProjectHelperBatchHelper::saveSettings(QSettings& settings)
{
    settings.setValue(rootPathKey, m_rootPath->text());
    saveTreeState(settings);
}
