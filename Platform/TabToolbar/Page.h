#pragma once

#include "TabToolbar/Export.h"

#include <QScrollArea>

class QHBoxLayout;

namespace tt {

class Group;

/// A row of groups, which scrolls sideways when the window is too narrow for it.
class BV_TAB_TOOLBAR_EXPORT Page : public QScrollArea {
    Q_OBJECT

public:
    Page(int groupHeight, int rowCount, QWidget* parent);

    Group* AddGroup(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QHBoxLayout* m_groups;
    int m_groupHeight;
    int m_rowCount;
};

} // namespace tt
