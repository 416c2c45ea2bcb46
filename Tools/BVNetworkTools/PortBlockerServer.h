#pragma once

#include "BVNetworkTools/Export.h"

#include <QTcpServer>

/// A listening socket that keeps its port taken: every connection is accepted and closed at once.
class BV_NETWORK_TOOLS_EXPORT PortBlockerServer : public QTcpServer {
    Q_OBJECT

public:
    PortBlockerServer();

private Q_SLOTS:
    void slotNewPendingConnection();
};
