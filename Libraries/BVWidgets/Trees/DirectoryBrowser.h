#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QWidget>

class QFileSystemModel;
class QTreeView;

namespace bv {

class LineEdit;

/// A tree of the file system's folders, with a line that jumps to a typed path or the deepest part of it that exists.
class BV_WIDGETS_EXPORT DirectoryBrowser : public QWidget, public WidgetBase {
    Q_OBJECT

public:
    explicit DirectoryBrowser(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

Q_SIGNALS:
    void currentPathChanged(const QString& path);

private Q_SLOTS:
    void slotRootChanged();
    void slotSelectionChanged();

private:
    LineEdit* m_findEdit;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
};

} // namespace bv
