#pragma once

#include "BVCore/Service/ServiceDebugInformation.h"

#include <QObject>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

/// The "Service Info" panel: one row for each service process that reported its setup in the log stream.
class LogServiceDebugInfo : public QObject {
    Q_OBJECT

public:
    LogServiceDebugInfo();
    ~LogServiceDebugInfo() override;

    QWidget* getRootWidget() const { return m_root; }
    QTableWidget* getTable() const { return m_table; }

    /// A service that is listed already is warned about and not listed again.
    void appendServiceInfo(const bv::ServiceDebugInformation& information);

public Q_SLOTS:
    void slotClear();
    void slotItemDoubleClicked(QTableWidgetItem* item);

private:
    QWidget* m_root;
    QTableWidget* m_table;
};
