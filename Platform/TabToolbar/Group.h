#pragma once

#include "TabToolbar/Export.h"
#include "TabToolbar/SubGroup.h"

#include <QFrame>
#include <QList>
#include <QPointer>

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

    /// How the large buttons make room when the window is narrow: 0 as added; 1 with smaller icons and every label
    /// on two lines; 2 with icons only, whose labels are their tool tips. A button's label stays its text either way.
    static constexpr int mostCompact = 2;
    /// True when a button changed.
    bool setCompactness(int level);
    /// The width that the group takes at its present level.
    int neededWidth() const;
    /// Changes when what the group holds changes, but not with its level.
    QString contentSignature() const;
    int compactness() const { return m_compactness; }

private:
    bool shapeLargeButton(QToolButton& button) const;

    QHBoxLayout* m_content;
    QList<QPointer<QToolButton>> m_largeButtons;
    int m_compactness = 0;
    int m_height;
    int m_rowCount;
};

} // namespace tt
