#pragma once

#include "TabToolbar/Export.h"

#include <QScrollArea>

class QHBoxLayout;

namespace tt {

class Group;

/// A row of groups. When the window is too narrow for it, its large buttons make room (Group::setCompactness), so that
/// every group stays in sight; only a window narrower still scrolls it sideways.
class BV_TAB_TOOLBAR_EXPORT Page : public QScrollArea {
    Q_OBJECT

public:
    Page(int groupHeight, int rowCount, QWidget* parent);

    Group* AddGroup(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// Takes the least compact level at which all groups fit into the width, which is the page's own while it is
    /// shown; a hidden page gets that of the page shown.
    void fitGroups(int width);
    int compactness() const { return m_compactness; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the page shows of its groups, or the room that the page shown has.
    int room() const;
    void queueFit();

    QString contentSignature() const;

    int m_compactness = 0;
    int m_fittedWidth = -1;
    QString m_fittedSignature;
    bool m_fitting = false;
    bool m_fitQueued = false;
    QHBoxLayout* m_groups;
    int m_groupHeight;
    int m_rowCount;
};

} // namespace tt
