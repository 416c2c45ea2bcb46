#pragma once

#include "SpiceExecutor/Runner/ResultTable.h"

#include <QObject>
#include <QString>

namespace bv::spice {

/// What a run reports: each text as a signal, which the link writes on its own thread, and the recorded vectors.
class SimulationResults : public QObject {
    Q_OBJECT

public:
    /// Made on the first call, which the link makes on the main thread. Never destroyed.
    static SimulationResults& getInstance();

    ResultTable& getTable() { return m_table; }

signals:
    void callback(QString messageType, QString message);

private:
    SimulationResults() = default;

    ResultTable m_table;
};

} // namespace bv::spice
