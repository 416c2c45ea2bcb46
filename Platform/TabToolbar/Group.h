#pragma once

#include "TabToolbar/Export.h"
#include "TabToolbar/SubGroup.h"

#include <QFrame>

class QHBoxLayout;
class QToolButton;

namespace tt {

/// Large buttons and sub-groups side by side, above a title.
class BV_TAB_TOOLBAR_EXPORT Group : public QFrame {
    Q_OBJECT

public:
    Group(const QString& name, int height, int rowCount, QWidget* parent);

    /// A label under a large button's icon that is wider than this many icons is set on two lines.
    static constexpr int wrapWidthInIcons = 3;

    /// The group becomes the widget's parent. A tool button becomes a large button of the group's height; its label,
    /// as it is now, is set on two lines when it is long.
    void AddWidget(QWidget* widget);

    /// Adds a large button for the action. The action's menu, if it has one, opens on a press.
    QToolButton* AddAction(QAction* action);

    SubGroup* AddSubGroup(SubGroup::Align align = SubGroup::Align::Top);

private:
    QHBoxLayout* m_content;
    int m_height;
    int m_rowCount;
};

} // namespace tt
