#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCore/Logging/Log.h"
#include "SpiceExecutor/Link/ConnectionManager.h"

#include <QCoreApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Qt has taken the user's locale for everything; ngspice must read and write numbers with a decimal point.
    std::setlocale(LC_NUMERIC, "C");

    bv::ServiceLogNotifier::initialize("CircuitSubprocess").setLoggingServiceURL({});
    bv::spice::ConnectionManager& manager = bv::spice::ConnectionManager::instance();
    if (argc < 2) {
        BV_LOG_ERROR("The name of the circuit solver service's server is missing");
        manager.endProcess(1);
    }
    manager.connectToCircuitSolverService(QString::fromLocal8Bit(argv[1]));
    return QCoreApplication::exec();
}
