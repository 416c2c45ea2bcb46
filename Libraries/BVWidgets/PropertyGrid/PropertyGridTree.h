#pragma once

#include "BVWidgets/Trees/TreeWidget.h"

namespace bv {

/// The two columns of a property grid. A press anywhere on a group opens or closes it.
class BV_WIDGETS_EXPORT PropertyGridTree : public TreeWidget {
    Q_OBJECT

public:
    explicit PropertyGridTree(QWidget* parent = nullptr);

    /// Widens the name column to its longest name, but leaves the values at least a third of the width. A width
    /// the user chose that is larger stays.
    void fitNameColumn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// One sheet serves the titles of all groups.
    void applyTitleColors();

    bool m_columnWidthIsSet = false;
};

} // namespace bv
