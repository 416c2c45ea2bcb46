#pragma once

#include "BVProjectHelper/Export.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QObject>

class QPushButton;

namespace bv {
class TreeWidget;
}

/// A row of the project helper's tree: a check box that makes it a favourite, the folder it works in, and a button
/// that opens that folder.
class BV_PROJECT_HELPER_EXPORT ProjectHelperBatchHelperItem : public QObject, public bv::TreeWidgetItem {
    Q_OBJECT

public:
    ProjectHelperBatchHelperItem(bv::TreeWidget* tree, QTreeWidgetItem* parent, const QString& name,
                                 const QString& path);

    /// The favourite copy given is about to be deleted.
    virtual void forgetFavourite(ProjectHelperBatchHelperItem* copy) = 0;
    /// A copy of this item under the parent, or none.
    virtual ProjectHelperBatchHelperItem* createFavourite(bv::TreeWidget* tree, QTreeWidgetItem* parent) = 0;

    /// A copy that cannot be checked itself, whose buttons act on this item.
    ProjectHelperBatchHelperItem* addFavouriteCopy(bv::TreeWidget* tree, QTreeWidgetItem* container);

    /// A button in a cell of the row, enabled when there is a batch to run.
    static QPushButton* createButton(bv::TreeWidget* tree, QTreeWidgetItem* item, int column, const QString& text,
                                     const QString& batchPath);

    const QString& getName() const { return m_name; }
    const QString& getFolder() const { return m_folder; }
    const QString& getPath() const { return m_path; }
    /// For a favourite copy, the tree path of its source item.
    const QString& getSourcePath() const { return m_sourcePath; }

public Q_SLOTS:
    virtual void slotRevealInExplorer();

private:
    QString m_name;
    QString m_folder;
    QString m_path;
    QString m_sourcePath;
};
