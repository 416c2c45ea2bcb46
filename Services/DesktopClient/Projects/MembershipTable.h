#pragma once

#include "BVWidgets/Tables/Table.h"

#include <QString>
#include <functional>

class QCheckBox;

/// A table of two columns whose rows a dialog rebuilds from the service's answers: a name with a check box or a
/// second text. `selectedRow` is the row of the selection, -1 for none.
class MembershipTable : public bv::Table {
    Q_OBJECT

public:
    /// Rows of a table that is not selectable never show a selection.
    MembershipTable(const QStringList& headers, bool selectable, QWidget* parent = nullptr);

    void clearRows();
    void addRow(const QString& first, const QString& second);
    /// A centred check box in column 0 of the row; `changed` gets the state that the user gave it.
    QCheckBox* addCheckBox(int row, bool checked, const std::function<void(bool)>& changed);

    int getSelectedRow() const { return m_selectedRow; }
    QString getText(int row, int column) const;

Q_SIGNALS:
    void selectionHasChanged();

private Q_SLOTS:
    void slotSelectionChanged();

private:
    bool m_selectable;
    int m_selectedRow = -1;
};

/// Whether the text holds the filter, with ASCII letters compared without case; an empty filter holds everywhere.
bool matchesNameFilter(const std::string& text, const std::string& filter);
