#include "BVWidgets/Trees/DirectoryBrowser.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <QVBoxLayout>
#include <Qt>

namespace bv {

DirectoryBrowser::DirectoryBrowser(QWidget* parent)
    : QWidget(parent), m_findEdit(new LineEdit(this)), m_tree(new QTreeView(this)), m_model(new QFileSystemModel(this))
{
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new Label("Find", this));
    findRow->addWidget(m_findEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(m_tree);

    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setOptions(QFileSystemModel::DontResolveSymlinks | QFileSystemModel::DontUseCustomDirectoryIcons);
    m_model->setRootPath(QDir::rootPath());

    m_tree->setModel(m_model);
    m_tree->setAnimated(false);
    m_tree->setIndentation(20);
    m_tree->setSortingEnabled(true);
    m_tree->sortByColumn(0, Qt::AscendingOrder);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);

    connect(m_findEdit, &LineEdit::editingFinished, this, &DirectoryBrowser::slotRootChanged);
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DirectoryBrowser::slotSelectionChanged);
}

void DirectoryBrowser::slotRootChanged()
{
    const QStringList pieces = m_findEdit->text().replace('\\', '/').split('/');
    QPersistentModelIndex target;
    for (qsizetype count = 1; count <= pieces.size(); ++count) {
        if (const QModelIndex index = m_model->index(pieces.first(count).join('/'));
            index.isValid() && m_model->isDir(index)) {
            target = index;
            m_tree->expand(index);
        }
    }
    m_tree->setCurrentIndex(target);
    slotSelectionChanged();
}

void DirectoryBrowser::slotSelectionChanged()
{
    if (const QModelIndex current = m_tree->currentIndex(); current.isValid())
        Q_EMIT currentPathChanged(m_model->filePath(current));
}

} // namespace bv
