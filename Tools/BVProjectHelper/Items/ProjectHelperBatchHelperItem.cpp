#include "BVProjectHelper/Items/ProjectHelperBatchHelperItem.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Trees/TreeWidget.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QUrl>

namespace {

/// The folder that a path stands for: itself, or the folder of a file; for a path that does not exist, the path
/// itself unless it has a suffix.
QString folderOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        return QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    }
    return QDir::cleanPath(info.suffix().isEmpty() ? path : info.path());
}

} // namespace

ProjectHelperBatchHelperItem::ProjectHelperBatchHelperItem(bv::TreeWidget* tree, QTreeWidgetItem* parent,
                                                           const QString& name, const QString& path)
    : m_name(name), m_folder(folderOf(path)), m_path(QString(path).replace('\\', '/'))
{
    parent->addChild(this);
    setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setCheckState(0, Qt::Unchecked);
    setText(0, name);

    auto* reveal = new bv::ToolButton(bv::IconManager::getIcon("ContextMenu/Folder.png"), QString());
    reveal->setFixedSize(24, 24);
    reveal->setToolTip("Reveal in File Explorer" + (path.isEmpty() ? QString() : ":\n" + path));
    reveal->setEnabled(!m_folder.isEmpty());
    tree->setItemWidget(this, 1, reveal);
    connect(reveal, &QToolButton::clicked, this, &ProjectHelperBatchHelperItem::slotRevealInExplorer);
}

void ProjectHelperBatchHelperItem::slotRevealInExplorer()
{
    if (QFileInfo(m_folder).isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder));
    } else if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("BatchHelper", bvtoolkit::APIInterface::Warning,
                 "Path to reveal does not exist: \"" + m_folder + "\"");
    }
}

ProjectHelperBatchHelperItem* ProjectHelperBatchHelperItem::addFavouriteCopy(bv::TreeWidget* tree,
                                                                             QTreeWidgetItem* container)
{
    ProjectHelperBatchHelperItem* copy = createFavourite(tree, container);
    if (!copy) {
        return nullptr;
    }
    copy->m_folder = m_folder;
    copy->m_path = m_path;
    copy->m_name = m_name;
    copy->m_sourcePath = getTreeWidgetItemPath('/', 0);
    copy->setFlags(copy->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable));
    copy->setData(0, Qt::CheckStateRole, QVariant());
    return copy;
}

QPushButton* ProjectHelperBatchHelperItem::createButton(bv::TreeWidget* tree, QTreeWidgetItem* item, int column,
                                                        const QString& text, const QString& batchPath)
{
    auto* cell = new QWidget;
    auto* layout = new QGridLayout(cell);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* button = new bv::PushButton(text);
    layout->addWidget(button);
    button->setEnabled(!batchPath.isEmpty());
    button->setToolTip(batchPath.isEmpty() ? QString("Batch not found") : batchPath);
    tree->setItemWidget(item, column, cell);
    return button;
}
