#pragma once

#include "TabToolbar/Export.h"

#include <QToolBar>

class QTabWidget;

namespace tt {

class Page;

/// The ribbon. Its pages, groups and sub-groups are widgets: deleting one takes it, with its content, off the ribbon.
class BV_TAB_TOOLBAR_EXPORT TabToolbar : public QToolBar {
    Q_OBJECT

public:
    /// Groups offer their content a height in pixels, which sub-groups divide into rows.
    explicit TabToolbar(QWidget* parent = nullptr, unsigned groupHeight = 75, unsigned rowCount = 3);

    Page* AddPage(const QString& name);

    /// Its tabs are the pages.
    QTabWidget* GetTabWidget() const { return m_tabs; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabWidget* m_tabs;
    int m_groupHeight;
    int m_rowCount;
};

} // namespace tt
