#include "BVNetworkTools/PortBlockerServer.h"

#include <QTcpSocket>

PortBlockerServer::PortBlockerServer()
{
    connect(this, &QTcpServer::pendingConnectionAvailable, this, &PortBlockerServer::slotNewPendingConnection);
}

void PortBlockerServer::slotNewPendingConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        // The socket stays a child of the server until the server goes.
        socket->close();
    }
}
