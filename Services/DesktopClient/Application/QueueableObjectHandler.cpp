#include "DesktopClient/Application/QueueableObjectHandler.h"

#include "BVCore/Logging/Log.h"

bv::FunctionRAII QueueableObjectHandler::block(BlockReason reason)
{
    const std::lock_guard guard(m_mutex);
    ++m_blockCounts[reason];
    return bv::FunctionRAII([this, reason] { unblock(reason); });
}

int QueueableObjectHandler::unblock(BlockReason reason)
{
    bool blocked = false;
    {
        const std::lock_guard guard(m_mutex);
        const auto found = m_blockCounts.find(reason);
        if (found == m_blockCounts.end())
            BV_LOG_AS("QueueableObjectHandler::unblock", bv::ERROR_LOG,
                      "Trying to unblock a reason that was not blocked.");
        else if (--found->second <= 0)
            m_blockCounts.erase(found);
        blocked = isBlockedLocked();
    }
    // The requests run outside the lock, so that they may block the handler or queue further requests.
    if (blocked)
        return 0;
    const int result = m_queue.exec();
    return result == HeldQueue::heldBack ? 0 : result;
}

int QueueableObjectHandler::HeldQueue::execObject(bv::BasicQueueObject* object)
{
    const int result = object->exec();
    return m_owner.isBlocked() ? heldBack : result;
}

void QueueableObjectHandler::runOrQueue(bv::BasicQueueObject* request)
{
    std::unique_ptr<bv::BasicQueueObject> owned(request);
    if (!owned)
        return;
    {
        const std::lock_guard guard(m_mutex);
        if (isBlockedLocked()) {
            m_queue.push(std::move(owned));
            return;
        }
    }
    owned->exec();
}

bool QueueableObjectHandler::isBlocked() const
{
    const std::lock_guard guard(m_mutex);
    return isBlockedLocked();
}
