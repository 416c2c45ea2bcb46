#include "CircuitSolverService/Link/QtWrapper.h"

#include <QCoreApplication>

#include <clocale>
#include <thread>

namespace bv::circuits {

void QtWrapper::run(const std::string& socketPath, ConnectionManager::Events events)
{
    std::thread([this, socketPath, events = std::move(events)]() mutable {
        // Qt keeps the argument count by reference for the life of its application object.
        static int argumentCount = 1;
        static char name[] = "CircuitSolverService";
        static char* arguments[] = {name, nullptr};
        auto* application = new QCoreApplication(argumentCount, arguments);
        // Qt has set the user's locale; numbers in netlists and messages keep a decimal point.
        std::setlocale(LC_NUMERIC, "C");

        auto* manager = new ConnectionManager(std::move(events));
        manager->startListen(QString::fromStdString(socketPath));
        m_connectionManager = manager;
        {
            const std::lock_guard lock(m_mutex);
            m_isStarted = true;
        }
        m_started.notify_all();
        QCoreApplication::exec();
        m_connectionManager = nullptr;
        delete manager;
        (void)application;
    }).detach();

    std::unique_lock lock(m_mutex);
    m_started.wait(lock, [this] { return m_isStarted; });
}

} // namespace bv::circuits
