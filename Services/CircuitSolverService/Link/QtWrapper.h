#pragma once

#include "CircuitSolverService/Link/ConnectionManager.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace bv::circuits {

/// The thread of the executor link, with a Qt event loop of its own: the host that loads this library runs none.
class QtWrapper {
public:
    /// Starts the thread, and returns once the link listens or has failed to.
    void run(const std::string& socketPath, ConnectionManager::Events events);
    /// Null until the thread has made it.
    ConnectionManager* getConnectionManager() const { return m_connectionManager.load(); }

private:
    std::atomic<ConnectionManager*> m_connectionManager = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_started;
    bool m_isStarted = false;
};

} // namespace bv::circuits
