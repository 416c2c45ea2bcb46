#pragma once

#include "TabToolbar/Export.h"

#include <QFrame>

class QGridLayout;

namespace tt {

/// Small controls one below the other, in as many columns as they need.
class BV_TAB_TOOLBAR_EXPORT SubGroup : public QFrame {
    Q_OBJECT

public:
    /// Where the controls lie when they are fewer than the rows.
    enum class Align { Top, Center };

    SubGroup(Align align, int rowHeight, int rowCount, QWidget* parent);

    /// The sub-group becomes the widget's parent. A tool button gets a small icon beside its text.
    void AddWidget(QWidget* widget);

private:
    QGridLayout* m_grid;
    int m_rowHeight;
    int m_rowCount;
};

} // namespace tt
