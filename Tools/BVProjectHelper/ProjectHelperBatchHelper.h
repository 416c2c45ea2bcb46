/*
 * Declares the tree of projects and scripts with its root path field. restoreSettings() fills the
 * tree and saveSettings() stores the path and the tree state; in between, a refresh, a check mark
 * or a double click arrives through the slots, and the private methods rebuild Favourites from the
 * check marks.
 */
#pragma once

#include "BVProjectHelper/Export.h"
#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QByteArray>
#include <QObject>

class QSettings;
class QTreeWidgetItem;

namespace bv {
class LineEdit;
class TreeWidget;
class TreeWidgetFilter;
class TreeWidgetItem;
} // namespace bv

/// The tree of the project helper: the projects of "Libraries", "Services" and "Tools", the scripts under "General",
/// and the favourites, which are copies of the checked items.
class BV_PROJECT_HELPER_EXPORT ProjectHelperBatchHelper : public QObject, public bv::WidgetBase {
    Q_OBJECT

public:
    /// One script of the development tree under "General".
    struct GeneralScript {
        // Also a part of the item's saved path, so a new name loses the saved check mark.
        const char* name;
        // Begins with a slash, as it is appended to a root without a trailing one.
        const char* relativePath;
        const char* arguments;
        bool shellMode;
    };
    static const std::vector<GeneralScript>& generalScripts();

    ProjectHelperBatchHelper();
    ~ProjectHelperBatchHelper() override;

    QWidget* getQWidget() override { return m_root.get(); }
    const QWidget* getQWidget() const override { return m_root.get(); }
    bv::LineEdit* getRootPathEdit() const { return m_rootPath; }
    bv::TreeWidget* getTree() const;

    void refreshTree();
    void restoreSettings(QSettings& settings);
    void saveSettings(QSettings& settings);
    void saveTreeState(QSettings& settings);
    // Adds saved check marks but removes none that are already set.
    void restoreTreeState(const QByteArray& data);

public Q_SLOTS:
    void clear();
    void slotRefreshData();
    void slotItemChanged(QTreeWidgetItem* item, int column);
    void slotItemDoubleClicked(QTreeWidgetItem* item, int column);

private:
    void updateFavourites();
    void removeStaleFavourites(QTreeWidgetItem* item);
    bv::TreeWidgetItem* getOrCreateFavouritesContainer(const QString& name);
    void addCategory(const QString& root, const QString& iconPath, const QString& name, bool removePrefix);
    void addGeneralItems(const QString& root);
    void collectTreeState(QTreeWidgetItem* item, QStringList& expanded, QStringList& checked) const;
    static void sortChildrenRecursive(QTreeWidgetItem* item);
    bool liesInFavourites(const QTreeWidgetItem* item) const;

    bv::OwnedWidget<QWidget> m_root;
    bv::LineEdit* m_rootPath = nullptr;
    bv::TreeWidgetFilter* m_filter = nullptr;
    // Owned by the tree. Null until refreshTree() runs with a root path, and again after clear().
    QTreeWidgetItem* m_favourites = nullptr;
};
