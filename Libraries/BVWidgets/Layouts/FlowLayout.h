#pragma once

#include "BVWidgets/Export.h"

#include <QLayout>
#include <QStyle>
#include <Qt>

class QLayoutItem;

namespace bv {

/// Wraps its items into rows, like words in a paragraph. The spacing is the style's, or the parent layout's.
class BV_WIDGETS_EXPORT FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr) : QLayout(parent) {}
    ~FlowLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override { return itemAt(index) ? m_items.takeAt(index) : nullptr; }
    int count() const override { return static_cast<int>(m_items.size()); }

    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }

    /// -1 when the style of each item decides.
    int horizontalSpacing() const { return smartSpacing(QStyle::PM_LayoutHorizontalSpacing); }
    int verticalSpacing() const { return smartSpacing(QStyle::PM_LayoutVerticalSpacing); }

private:
    /// Returns the height needed.
    int doLayout(const QRect& rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
};

} // namespace bv
