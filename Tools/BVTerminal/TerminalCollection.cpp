/*
 * Keeps the request collection as a tree of filters and requests, and stores, exports and imports
 * it as one JSON document. Adding a filter, renaming, removing and importing end in
 * slotSaveRequestCollection, which rewrites the whole tree from m_rootFilter into the settings. An
 * import is parsed into a temporary filter first and then merged by name into the chosen target,
 * with mergeCollectionItems and addChildCopy calling each other down the levels. m_saveSuppressed
 * is shared by the removals, the save and the export dialog, and holds the latter two back while
 * items are being deleted.
 */
#include "BVTerminal/Terminal.h"
#include "BVTerminal/TerminalCollectionItem.h"

#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QTreeWidget>

namespace {

using enum bvtoolkit::APIInterface::LogType;

const QString collectionKey = "Terminal.RequestCollection";
// Written after a successful import; both the export and the import dialog start from this path.
const QString lastCollectionKey = "Terminal.LastCollection";
// Compared as an exact string by both the settings load and the file import, so changing it makes
// every collection written with the old value unreadable to them.
const QString collectionVersion = "1.0";
const QString collectionFilter = "BVTerminal Collection (*.bvterm.json)";

std::shared_ptr<QSettings> settingsStore()
{
    return bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
}

QString textOf(QTreeWidgetItem* item)
{
    return item->text(0);
}

// Lets the static merge methods, which have no this, find a terminal to report to. The result is
// null when the item is not a TerminalCollectionItem, so callers pass on a pointer that may be
// null.
Terminal* terminalOf(QTreeWidgetItem* item)
{
    auto* collectionItem = dynamic_cast<TerminalCollectionItem*>(item);
    return collectionItem ? collectionItem->getTerminal() : nullptr;
}

} // namespace

// Searches depth first through all levels under the filter, descending only into child filters.
// The filter's own name is not compared, and the comparison is case-sensitive.
bool Terminal::nameExistsBelow(QTreeWidgetItem* filter, const QString& name)
{
    for (int i = 0; i < filter->childCount(); ++i) {
        QTreeWidgetItem* child = filter->child(i);
        if (child->text(0) == name) {
            return true;
        }
        if (dynamic_cast<TerminalCollectionFilter*>(child) && nameExistsBelow(child, name)) {
            return true;
        }
    }
    return false;
}

namespace {

// Tries the plain base first and appends the counter only on a clash. With base "New Filter" and
// counter 1 the candidates are "New Filter", "New Filter 1", "New Filter 2"; addRequest starts at
// 2, so its second candidate is "New Request 2". Names deeper under the parent count as taken too,
// not just those of its direct children.
QString uniqueName(QTreeWidgetItem* parent, const QString& base, int counter)
{
    QString candidate = base;
    while (Terminal::nameExistsBelow(parent, candidate)) {
        candidate = base + " " + QString::number(counter++);
    }
    return candidate;
}

} // namespace

void Terminal::addFilter(TerminalCollectionFilter* parent)
{
    auto* filter = new TerminalCollectionFilter(this, uniqueName(parent, "New Filter", 1));
    parent->addChild(filter);
    parent->setExpanded(true);
    // Saved before the editor opens, so the filter is stored under its generated name even if the
    // user leaves the edit without changing it.
    slotSaveRequestCollection();
    m_tree->setCurrentItem(filter);
    openEditor(filter);
}

void Terminal::addRequest(TerminalCollectionFilter* parent)
{
    auto* request = new TerminalRequest(this, uniqueName(parent, "New Request", 2));
    parent->addChild(request);
    parent->setExpanded(true);
    setRequestFromCurrent(request);
    m_tree->setCurrentItem(request);
    openEditor(request);
}

void Terminal::slotNavigationItemChanged(QTreeWidgetItem* item, int)
{
    auto* collectionItem = dynamic_cast<TerminalCollectionItem*>(item);
    if (!collectionItem) {
        say(this, Error, "Unknwon navitaion item");
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    if (!parent) {
        say(this, Error, "Navigation item has no parent");
        return;
    }
    // The text is what the tree shows after the edit, while getName still gives the name from
    // before it. The two differ until setName accepts the new one.
    const QString text = collectionItem->getText();
    // Only siblings are checked here, so the same name may occur in different filters. Merging
    // relies on names being distinct within one filter, because it finds its counterpart by name.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) != item && parent->child(i)->text(0) == text) {
            say(this, Warning, "Can not rename item: Duplicate name");
            // Puts the previous name back in place of the rejected text.
            collectionItem->setName(collectionItem->getName());
            return;
        }
    }
    // A change that leaves the name as it was needs no save.
    if (text == collectionItem->getName()) {
        return;
    }
    collectionItem->setName(text);
    slotSaveRequestCollection();
}

void Terminal::removeFilter(TerminalCollectionFilter* filter)
{
    if (filter == m_rootFilter) {
        say(this, Error, "Cannot remove root filter. Skipping.");
        return;
    }
    QTreeWidgetItem* parent = filter->parent();
    if (!parent) {
        say(this, Error, "Parent item not found to remove from");
        return;
    }
    // An empty filter is removed without asking; only one with children needs the confirmation.
    if (filter->childCount() > 0 &&
        QMessageBox::warning(nullptr, "Confirm delete",
                             "Do you really want to remove the Terminal Collection Filter \"" + filter->getText() +
                                 "\". The filter and all of its childs will be removed. This operation can not be "
                                 "undone.",
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    say(this, Information, "Removing terminal collection filter \"" + filter->getText() + "\"");
    // Saves requested while the item is detached and deleted are dropped, and one save follows
    // when the tree is consistent again. removeChild only detaches the item, so it has to be
    // deleted here, and deleting a filter also deletes its children.
    m_saveSuppressed = true;
    parent->removeChild(filter);
    delete filter;
    m_saveSuppressed = false;
    slotSaveRequestCollection();
}

void Terminal::removeRequest(TerminalRequest* request)
{
    // A request without a parent is reported and not deleted.
    if (QTreeWidgetItem* parent = request->parent()) {
        m_saveSuppressed = true;
        parent->removeChild(request);
        delete request;
        m_saveSuppressed = false;
    } else {
        say(this, Error, "Parent item not found");
    }
    slotSaveRequestCollection();
}

QByteArray Terminal::createCollectionDocument(const TerminalCollectionFilter* filter)
{
    QJsonObject data;
    filter->addToJsonObject(data);
    QJsonObject document;
    // The order of the inserts does not matter: QJsonObject keeps its keys sorted, so "Data" is
    // written before "Version".
    document.insert("Version", collectionVersion);
    document.insert("Data", data);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

void Terminal::slotSaveRequestCollection()
{
    if (m_saveSuppressed || !m_rootFilter) {
        return;
    }
    settingsStore()->setValue(collectionKey, createCollectionDocument(m_rootFilter));
}

void Terminal::backUpStoredCollection(const QByteArray& stored)
{
    // There is a single backup entry, so a later incomplete load replaces the earlier backup.
    settingsStore()->setValue(collectionBackupKey, stored);
    say(this, Warning,
        "The stored request collection was not read whole. It is kept under \"" + QString(collectionBackupKey) +
            "\" before the next change replaces it");
}

void Terminal::slotLoadRequestCollection()
{
    say(this, Information, "Loading BVTerminal request collection...");
    const QByteArray stored = settingsStore()->value(collectionKey, QByteArray()).toByteArray();
    if (stored.isEmpty()) {
        say(this, Warning, "Skipping load of Terminal request collection: No collection found");
        return;
    }

    // Comparing the count before and after the load also catches errors counted while single items
    // were read, even when setFromJsonObject returns true. The bytes in stored were taken before
    // parsing, so the backup gets exactly what the settings held.
    const int errorsBefore = m_errorCount;
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    if (!document.isObject()) {
        bvtoolkit::api::getGlobalInterface()->setErrorStatus("Failed to load request collection");
        say(this, Error, "Terminal request collection load failed: JSON document is not an object");
    } else if (const QJsonObject root = document.object(); hasMember(this, root, "Version", QJsonValue::String) &&
                                                           hasMember(this, root, "Data", QJsonValue::Object)) {
        // Reached only when both members exist with the right type. hasMember reports the other
        // cases itself, which is why the chain has no final else.
        if (root.value("Version").toString() != collectionVersion) {
            bvtoolkit::api::getGlobalInterface()->setErrorStatus("Failed to load request collection");
            say(this, Error, "Terminal request collection load failed: Invalid version");
        } else if (m_rootFilter->setFromJsonObject(root.value("Data").toObject())) {
            say(this, Information, "Terminal request collection loaded successfully.");
        } else {
            say(this, Error, "Terminal request collection load failed (Check previous messages).");
        }
    }
    if (m_errorCount != errorsBefore) {
        backUpStoredCollection(stored);
    }
}

void Terminal::exportCollection(TerminalCollectionFilter* filter)
{
    if (m_saveSuppressed) {
        return;
    }
    const QString path = QFileDialog::getSaveFileName(
        m_root, "Export BVTerminal Collection", settingsStore()->value(lastCollectionKey).toString(), collectionFilter);
    // The path is empty when the user cancels the dialog.
    if (!path.isEmpty()) {
        exportCollectionToFile(filter, path);
    }
}

bool Terminal::exportCollectionToFile(TerminalCollectionFilter* filter, const QString& path)
{
    const QByteArray document = createCollectionDocument(filter);
    // Written beside the target and renamed, so that a failed write leaves an existing file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        say(this, Error, "Failed to open file for writing. File:\n" + path);
        return false;
    }
    // A short or failed write skips commit, and QSaveFile then discards its temporary file when it
    // is destroyed.
    if (file.write(document) != document.size() || !file.commit()) {
        say(this, Error, "Failed to write file. File:\n" + path + "\n" + file.errorString());
        return false;
    }
    say(this, Information, "Collection exported successfully to file: " + path);
    return true;
}

void Terminal::importCollection(TerminalCollectionFilter* target)
{
    const QString path = QFileDialog::getOpenFileName(
        m_root, "Import BVTerminal Collection", settingsStore()->value(lastCollectionKey).toString(), collectionFilter);
    if (!path.isEmpty()) {
        importCollectionFromFile(target, path);
    }
}

bool Terminal::importCollectionFromFile(TerminalCollectionFilter* target, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(this, Error, "Failed to open file for reading. File:\n" + path);
        return false;
    }
    say(this, Information, "Importing collection from file: " + path);
    QJsonParseError error;
    // Parse errors and a wrong document shape are told apart, and all these checks run before the
    // target is touched.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        say(this, Error, "Failed to parse terminal collection (json): " + error.errorString());
        return false;
    }
    if (!document.isObject()) {
        say(this, Error, "Terminal collection file is broke: Document is not an object");
        return false;
    }
    const QJsonObject root = document.object();
    if (!root.contains("Version") || !root.contains("Data")) {
        say(this, Error, "Terminal collection broken: Missing member(s)");
        return false;
    }
    if (!root.value("Version").isString() || !root.value("Data").isObject()) {
        say(this, Error, "Terminal collection broken: Invalid member type");
        return false;
    }
    if (root.value("Version").toString() != collectionVersion) {
        say(this, Warning, "Terminal collection import failed: Invalid collection version");
        return false;
    }

    // Lives on the stack and takes its children with it at return, so the merge must add copies to
    // the target and never move items out of it.
    TerminalCollectionFilter imported(this, QString());
    if (!imported.setFromJsonObject(root.value("Data").toObject()) || !mergeCollectionItems(target, &imported, true)) {
        say(this, Error, "Terminal collection import failed");
        return false;
    }
    say(this, Information, "Terminal collection import successful");
    // The path is remembered and the collection saved only after the merge has succeeded.
    settingsStore()->setValue(lastCollectionKey, path);
    slotSaveRequestCollection();
    return true;
}

bool Terminal::mergeCollectionItems(QTreeWidgetItem* target, QTreeWidgetItem* source, bool resolveNamingMismatch)
{
    Terminal* terminal = terminalOf(target);
    // Runs at most twice. Merging a source "A" into "Root" finds different names in the first pass
    // and looks for a direct child filter "A". If there is one, it becomes the target and the
    // second pass leaves the loop on equal names; if not, a copy of "A" is added under "Root".
    for (;;) {
        say(terminal, Information, "0> Merging into \"" + textOf(target) + "\"");
        if (textOf(source) == textOf(target)) {
            break;
        }
        if (!resolveNamingMismatch) {
            return addChildCopy(target, source);
        }
        say(terminal, Information, "0> Naming mismatch, resolving child");
        QTreeWidgetItem* match = nullptr;
        for (int i = 0; i < target->childCount() && !match; ++i) {
            QTreeWidgetItem* child = target->child(i);
            if (textOf(child) == textOf(source) && dynamic_cast<TerminalCollectionFilter*>(child)) {
                match = child;
            }
        }
        if (!match) {
            return addChildCopy(target, source);
        }
        say(terminal, Information, "0> Forwarding merge to child item");
        target = match;
        // Name resolution goes down one level at most.
        resolveNamingMismatch = false;
    }

    for (int i = 0; i < source->childCount(); ++i) {
        QTreeWidgetItem* incoming = source->child(i);
        QTreeWidgetItem* existing = nullptr;
        // Matches by name whatever the kind of item, unlike the lookup above, which accepts
        // filters only. The kinds are compared afterwards.
        for (int j = 0; j < target->childCount() && !existing; ++j) {
            if (textOf(target->child(j)) == textOf(incoming)) {
                existing = target->child(j);
            }
        }
        const bool incomingIsFilter = dynamic_cast<TerminalCollectionFilter*>(incoming);
        // What is already in the target wins. Two filters are merged, two requests of the same
        // name leave the target's one unchanged without a message, and a filter meeting a request
        // is skipped with a warning. None of the skips makes the merge fail.
        if (existing) {
            const bool existingIsFilter = dynamic_cast<TerminalCollectionFilter*>(existing);
            if (existingIsFilter && incomingIsFilter) {
                mergeCollectionItems(existing, incoming, false);
            } else if (existingIsFilter) {
                say(terminal, Warning,
                    "Item to merge is a Terminal Collection Filter, but filter was not expected. Skipping");
            } else if (incomingIsFilter) {
                say(terminal, Warning,
                    "Item to merge is not a Terminal Collection Filter, but filter was expected. Skipping");
            }
        } else if (!dynamic_cast<TerminalCollectionItem*>(incoming)) {
            say(terminal, Error, "Terminal collection item cast failed");
            return false;
        } else if (!addChildCopy(target, incoming)) {
            say(terminal, Error, "Failed to create child from merge");
            return false;
        }
    }
    return true;
}

// Copies by writing the source to JSON and building a new item from it, so the source stays in its
// own tree and the target owns an independent item.
bool Terminal::addChildCopy(QTreeWidgetItem* target, QTreeWidgetItem* source)
{
    Terminal* terminal = terminalOf(target);
    say(terminal, Information, "0> Adding new child \"" + textOf(source) + "\"");
    auto* sourceItem = dynamic_cast<TerminalCollectionItem*>(source);
    QJsonObject object;
    if (sourceItem) {
        sourceItem->addToJsonObject(object);
    }
    TerminalCollectionItem* copy =
        sourceItem ? TerminalCollectionItem::createFromJsonObject(terminal, object) : nullptr;
    if (!copy) {
        say(terminal, Error, "Failed to create child item");
        return false;
    }
    target->addChild(copy);
    if (dynamic_cast<TerminalCollectionFilter*>(copy)) {
        // Runs over the source's children once more and adds only those whose names the new filter
        // does not have yet.
        return mergeCollectionItems(copy, source, false);
    }
    return true;
}
