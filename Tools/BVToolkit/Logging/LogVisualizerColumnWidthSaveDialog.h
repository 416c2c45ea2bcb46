#pragma once

#include "BVWidgets/Dialogs/Dialog.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

/// Asks for the name under which the log table's column widths are saved, and deletes saved names. It edits names
/// only; the visualiser keeps the widths.
class LogVisualizerColumnWidthSaveDialog : public bv::Dialog {
    Q_OBJECT

public:
    LogVisualizerColumnWidthSaveDialog(const QStringList& names, QWidget* parent);

    QStringList getConfigurationNames() const;
    QString getNewName() const;

    QLineEdit* getNameField() const { return m_name; }
    QListWidget* getList() const { return m_list; }

    /// Removes a name from the list, as its context menu's "Delete" does.
    void deleteName(QListWidgetItem* item);

public Q_SLOTS:
    void slotSave();
    void slotItemDoubleClicked(QListWidgetItem* item);
    void slotItemSelectionChanged();
    void slotContextMenuRequested(const QPoint& position);

private:
    QListWidget* m_list;
    QLineEdit* m_name;
};
