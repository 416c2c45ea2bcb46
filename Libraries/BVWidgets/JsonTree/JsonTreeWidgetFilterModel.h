#pragma once

#include "BVWidgets/Export.h"

#include <QSortFilterProxyModel>

namespace bv {

/// Lets through the rows whose key or value contains a text, with everything above and below them.
class BV_WIDGETS_EXPORT JsonTreeWidgetFilterModel : public QSortFilterProxyModel {
public:
    explicit JsonTreeWidgetFilterModel(QObject* parent = nullptr);

    /// Matches literally, ignoring case.
    void setTextFilter(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_text;
};

} // namespace bv
