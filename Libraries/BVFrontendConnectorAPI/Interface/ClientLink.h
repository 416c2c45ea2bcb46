#pragma once

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace bv {

/// Knows the one object that implements an interface, and runs calls on the thread that constructed it.
/// Calls that are still on their way when that object ends are dropped.
template <typename Api>
class ClientLink {
public:
    explicit ClientLink(std::string className) : m_className(std::move(className)) {}

    void attach(Api& client)
    {
        std::unique_lock lock(m_mutex);
        if (m_client) {
            lock.unlock();
            fail<ObjectAlreadyExistsException>(m_className, m_className + " instance already exists");
        }
        m_receiver = std::make_unique<QObject>();
        m_client = &client;
    }

    void detach()
    {
        const std::lock_guard lock(m_mutex);
        m_client = nullptr;
        m_receiver.reset();
    }

    Api& instance()
    {
        const auto lock = lockAttached();
        return *m_client;
    }

    /// From another thread, returns without waiting; the operation must therefore own what it uses.
    void post(std::function<void(Api&)> operation)
    {
        auto lock = lockAttached();
        Api* client = m_client;
        if (isClientThread()) {
            lock.unlock();
            operation(*client);
        } else {
            enqueue([this, client, operation = std::move(operation)] {
                catchAll("bv::" + m_className, [&] { operation(*client); });
            });
        }
    }

    /// Waits for the operation's result, and throws what it throws. False when it was dropped.
    bool call(const std::function<bool(Api&)>& operation)
    {
        auto lock = lockAttached();
        Api* client = m_client;
        if (isClientThread()) {
            lock.unlock();
            return operation(*client);
        }

        // The queued event is the task's only owner, so that dropping the event ends the wait.
        auto task = std::make_shared<std::packaged_task<bool()>>([&operation, client] { return operation(*client); });
        std::future<bool> result = task->get_future();
        enqueue([task = std::move(task)] { (*task)(); });
        lock.unlock();
        try {
            return result.get();
        } catch (const std::future_error&) {
            return false;
        }
    }

    /// Logs the text in the name of a function of the interface, and throws it.
    template <typename Exception>
    [[noreturn]] void fail(const std::string& function, const std::string& text) const
    {
        BV_LOG_AS("bv::" + m_className + "::" + function, ERROR_LOG, text);
        throw Exception(text);
    }

private:
    std::unique_lock<std::mutex> lockAttached()
    {
        std::unique_lock lock(m_mutex);
        if (!m_client) {
            // The client shows log records through this very interface.
            lock.unlock();
            fail<ObjectNotFoundException>("instance", m_className + " instance not available");
        }
        return lock;
    }

    bool isClientThread() const { return m_receiver->thread() == QThread::currentThread(); }

    void enqueue(std::function<void()> work)
    {
        QMetaObject::invokeMethod(m_receiver.get(), std::move(work), Qt::QueuedConnection);
    }

    const std::string m_className;
    std::mutex m_mutex;
    Api* m_client = nullptr;
    std::unique_ptr<QObject> m_receiver;
};

} // namespace bv
