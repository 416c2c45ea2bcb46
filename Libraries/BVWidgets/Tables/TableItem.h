#pragma once

#include "BVWidgets/Export.h"

#include <QIcon>
#include <QTableWidgetItem>

namespace bv {

/// A cell that is sorted by its sort hint or, without one, by its text.
class BV_WIDGETS_EXPORT TableItem : public QTableWidgetItem {
public:
    TableItem() = default;
    explicit TableItem(const QString& text, const QString& sortHint = {}) : QTableWidgetItem(text), m_sortHint(sortHint)
    {}
    TableItem(const QIcon& icon, const QString& text, const QString& sortHint = {})
        : QTableWidgetItem(icon, text), m_sortHint(sortHint)
    {}

    const QString& getSortHint() const { return m_sortHint; }
    void setSortHint(const QString& sortHint) { m_sortHint = sortHint; }

    bool operator<(const QTableWidgetItem& other) const override;

private:
    QString m_sortHint;
};

} // namespace bv
